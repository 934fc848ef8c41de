// A Go engine run as a child process and spoken to in GTP over its standard input and output,
// for tests that check our code against an engine nobody here wrote (GNU Go). It rides on the
// program's own engine connection (GtpConnection) with a wait long enough for any test.
//
// Once the child has died, or answered something that is no answer, the engine counts as
// stopped and every further command fails at once. Writing to a dead child fails the command
// instead of raising SIGPIPE.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "shell/GtpConnection.h"

class GtpEngine {
  public:
    // Starts argv[0] (searched on PATH) with the given arguments. When it cannot start,
    // Running() is false and Error() says why.
    explicit GtpEngine(const std::vector<std::string>& argv);
    // Ends the child as Quit does.
    ~GtpEngine();
    GtpEngine(const GtpEngine&) = delete;
    GtpEngine& operator=(const GtpEngine&) = delete;

    // GNU Go in GTP mode on a board of the given size, from PATH or /usr/games. Running() is
    // false when neither starts or the child does not answer "name" as GNU Go.
    static std::unique_ptr<GtpEngine> StartGnuGo(int boardSize);

    // True while the child runs and has answered every command so far with a whole answer.
    bool Running() const { return connection.IsStarted() && !dead; }
    // Why the engine is not running, or why the last Ask failed; empty otherwise.
    const std::string& Error() const { return error; }

    // Sends one command line and reads its answer up to the blank line. True for a success
    // answer ("= ..."), false for a failure ("? ...") or when the child is not running. answer
    // receives the text after "=" or "?" and one blank, lines joined by '\n', without the final
    // blank line; after a failure it holds the engine's message or what went wrong.
    bool Send(const std::string& command, std::string& answer);
    // The same, for callers that want the answer of a command that must succeed; on failure
    // the text is empty and Error() tells what happened.
    std::string Ask(const std::string& command);

    // Sends "quit", closes the pipes and waits for the child to end. Safe to call twice and
    // after the child died.
    void Quit();

    // The GTP vertex of column col and row row (both from 1, row 1 at the top of a board of
    // size lines): "A19" is the top left of a 19 board; the letter I is skipped.
    static std::string Vertex(int col, int row, int size);
    // The GTP name of a colour: "black" for 1 (Black), "white" otherwise.
    static const char* ColourWord(int colour) { return colour == 1 ? "black" : "white"; }

  private:
    // Marks the child dead with a reason.
    void Die(const std::string& reason);

    GtpConnection connection;  // the child and its protocol
    bool dead = false;         // the child ended, or answered what is no answer
    std::string error;         // why the engine is not running
};
