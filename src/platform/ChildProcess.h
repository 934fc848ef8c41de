// ChildProcess: a program started with posix_spawn (no shell) in a process group of its own,
// talked to through pipes on its standard input and output; its standard error goes to
// /dev/null. Reads and writes wait at most a given time (poll on non-blocking pipes), so a hung
// program never blocks the caller for longer. A child that ends is reaped here, never left a
// zombie: Kill ends the whole group, Reap waits for the child, and the destructor does both.
//
// One thread uses the object; another thread that wants to wake it (its reads then see the pipe
// close) calls KillGroup with the child's id.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class ChildProcess {
  public:
    // How a read ended.
    enum class ReadStatus { kLine, kTimeout, kClosed, kTooLong };

    // The longest line ReadLine hands over; a longer one is refused (kTooLong).
    static constexpr size_t kMaxLine = 64 * 1024;

    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // Kills and reaps a child still there.
    ~ChildProcess();

    // The full path of program: itself when it holds a '/', else the first executable file of
    // that name in the folders of PATH and then in /usr/games (Debian's games folder, often
    // not on PATH); empty when there is none.
    static std::string FindProgram(const std::string& program);

    // Starts path with args (argv[0] is path). False with a sentence in error when the program
    // cannot be started (missing, not executable, no pipes). Writing to a child that has ended
    // must not end this process, so SIGPIPE is ignored from the first start on.
    bool Start(const std::string& path, const std::vector<std::string>& args, std::string& error);
    // Whether a child was started and not yet reaped.
    bool IsStarted() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }

    // Writes all of text within timeoutMs; false when the child does not take it in time or
    // its input is closed.
    bool Write(const std::string& text, int timeoutMs);
    // Reads one line (without its "\n" and a "\r" before it) within timeoutMs.
    ReadStatus ReadLine(std::string& line, int timeoutMs);

    // Ends the child's process group at once (SIGKILL); the owner's thread.
    void Kill() { KillGroup(m_pid); }
    // Ends the process group of a child (nothing for pid <= 0); for another thread that keeps
    // the child's id in an atomic word of its own.
    static void KillGroup(pid_t pid);
    // Closes the pipes and waits for the child to end (call Kill first for one that may hang);
    // afterwards no process is left. The child's exit status (-1 when it was killed or there
    // was none).
    int Reap();

  private:
    pid_t m_pid = -1;        // the child, -1 before Start and after Reap
    int m_toChild = -1;      // write end of the child's standard input; -1 when closed
    int m_fromChild = -1;    // read end of the child's standard output; -1 when closed
    std::string m_buffered;  // bytes read past the last line handed over
};
