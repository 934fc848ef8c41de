// Finds texts in SGF files as an independent SGF parser reads them, for the find tests.
// Usage: node find.js TERMS FILE...  where TERMS is a JSON array of search texts.
// For every game it prints "G file game nodes", and for every node whose text properties hold
// one of the terms "M file game node moveNumber mainLine exactMask foldedMask": node counts in
// pre-order from the root (0), the move number counts the moves from the root down (passes at
// the end of the path only once a real move lies above them), mainLine is 1 when the node and
// all its ancestors are first children, and bit i of a mask is set when term i occurs with
// letter case significant (exact) or with ASCII letters folded (folded).
'use strict'
const fs = require('fs')
const path = require('path')
const sgf = require(path.join(__dirname, 'node_modules/@sabaki/sgf'))

// Properties whose values are texts; for the composed ones the text follows "point:".
const TEXTS = new Set(['C', 'N', 'GN', 'GC', 'EV', 'RO', 'DT', 'PC', 'PB', 'PW', 'BR', 'WR', 'BT',
  'WT', 'RE', 'RU', 'US', 'OT', 'SO', 'CP', 'AN', 'ON', 'AP', 'CA', 'T', 'OH', 'GT', 'AU', 'GE',
  'DI', 'WV', 'WX', 'MO', 'IM', 'BI', 'LA', 'ID'])
const COMPOSED = new Set(['LB', 'FG', 'MM'])

const fold = (s) => s.replace(/[A-Z]/g, (c) => c.toLowerCase())

function decode(buffer) {
  if (buffer[0] === 0xef && buffer[1] === 0xbb && buffer[2] === 0xbf) buffer = buffer.slice(3)
  return buffer.toString('latin1')
}

function texts(node) {
  const out = []
  for (const [id, values] of Object.entries(node.data)) {
    if (TEXTS.has(id)) out.push(...values)
    else if (COMPOSED.has(id)) {
      for (const v of values) {
        const colon = v.indexOf(':')
        if (colon >= 0) out.push(v.slice(colon + 1))
      }
    }
  }
  return out
}

const terms = JSON.parse(process.argv[2])
const foldedTerms = terms.map(fold)
const files = process.argv.slice(3)
files.forEach((file, f) => {
  const roots = sgf.parse(decode(fs.readFileSync(file)))
  roots.forEach((root, g) => {
    const size = parseInt((root.data.SZ || ['19'])[0], 10) || 19
    const isPass = (v) => v === '' || (v === 'tt' && size <= 19)
    let index = 0
    // Each entry: the node, the moves on the path above it, how many of those are passes
    // after the last real move, and whether it is on the main line.
    const stack = [{ node: root, moves: 0, trailing: 0, main: true }]
    while (stack.length > 0) {
      const { node, moves, trailing: above, main } = stack.pop()
      const move = node.data.B || node.data.W
      const count = move === undefined ? moves : moves + 1
      const trailing = move === undefined ? above : (isPass(move[0]) ? above + 1 : 0)
      const number = count - trailing
      let exact = 0
      let folded = 0
      const values = texts(node)
      terms.forEach((t, i) => {
        if (values.some((v) => v.includes(t))) exact |= 1 << i
        if (values.some((v) => fold(v).includes(foldedTerms[i]))) folded |= 1 << i
      })
      if (exact !== 0 || folded !== 0)
        console.log(`M ${f} ${g} ${index} ${number} ${main ? 1 : 0} ${exact} ${folded}`)
      index++
      for (let c = node.children.length - 1; c >= 0; c--) {
        stack.push({ node: node.children[c], moves: count, trailing, main: main && c === 0 })
      }
    }
    console.log(`G ${f} ${g} ${index}`)
  })
})
