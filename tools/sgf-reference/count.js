// Prints "<games> <nodes>" for each SGF file named on the command line, as an independent
// SGF parser reads it. UTF-16 files are decoded first; other bytes are read as Latin-1, which
// keeps every byte and so the structure of any ASCII-compatible file.
'use strict'
const fs = require('fs')
const path = require('path')
const sgf = require(path.join(__dirname, 'node_modules/@sabaki/sgf'))

function decode(buffer) {
  if (buffer[0] === 0xff && buffer[1] === 0xfe) return buffer.slice(2).toString('utf16le')
  if (buffer[0] === 0xfe && buffer[1] === 0xff) return buffer.slice(2).swap16().toString('utf16le')
  if (buffer.length >= 8 && buffer[0] === 0 && buffer[2] === 0 && buffer[1] !== 0)
    return Buffer.from(buffer).swap16().toString('utf16le')
  if (buffer.length >= 8 && buffer[1] === 0 && buffer[3] === 0 && buffer[0] !== 0)
    return buffer.toString('utf16le')
  if (buffer[0] === 0xef && buffer[1] === 0xbb && buffer[2] === 0xbf) buffer = buffer.slice(3)
  return buffer.toString('latin1')
}

for (const file of process.argv.slice(2)) {
  let games = 0
  let nodes = 0
  try {
    const roots = sgf.parse(decode(fs.readFileSync(file)))
    games = roots.length
    const stack = [...roots]
    while (stack.length > 0) {
      const node = stack.pop()
      nodes++
      for (const child of node.children) stack.push(child)
    }
  } catch (e) {
    games = -1
  }
  console.log(`${games} ${nodes} ${file}`)
}
