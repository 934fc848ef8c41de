// The desktop's own URL opening through GIO, in a scratch desktop whose https and mailto
// handlers are small scripts that write the URL they were given into a pipe: each URL the user
// interface accepts arrives exactly as the URL the recording opener gets (PrepareUrl), and a
// refused one arrives nowhere. Runs in a child process so that GLib reads the scratch folders.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/Hooks.h"
#include "platform/DesktopServices.h"
#include "platform/UrlText.h"
#include "shell/CoreHost.h"
#include "shell/GoUserInterfaceLinux.h"
#include "support/FakeHooks.h"
#include "support/ScopedEnv.h"
#include "support/ScratchFolder.h"
#include "tabs/UserInterface.h"

namespace {

// How long a handler may take to answer before the test gives up on it (a failure, not a
// measurement).
constexpr int kHandlerPatienceMs = 30000;

void WriteHandler(const std::string& root, const std::string& scheme, const std::string& fifo) {
    const std::string script = root + "/" + scheme + "-handler";
    WriteWholeFile(script, "#!/bin/sh\nprintf '%s %s\\n' " + scheme + " \"$1\" > '" + fifo + "'\n");
    chmod(script.c_str(), 0755);
    WriteWholeFile(root + "/data/applications/test-" + scheme + ".desktop",
                   "[Desktop Entry]\nType=Application\nName=" + scheme + " test\nExec=" + script +
                       " %u\nMimeType=x-scheme-handler/" + scheme + ";\nNoDisplay=true\n");
}

// One line from the pipe, "" when none came.
std::string ReadLine(int fd) {
    std::string line;
    while (line.empty() || line.back() != '\n') {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, kHandlerPatienceMs) <= 0) return std::string();
        char c;
        const ssize_t n = read(fd, &c, 1);
        if (n == 1) line.push_back(c);
    }
    line.pop_back();
    return line;
}

// The child: opens every text through the real opener and checks what the handlers got.
int RunChild(const std::string& fifo) {
    CoreHostSetup setup;
    setup.installHooks = [] { InstallFakeHooks(); };
    SetCoreHostSetup(setup);
    if (!AcquireCore()) return 10;
    GioUrlOpener opener;
    DesktopServices::Installed().desktopUrls = &opener;
    const int fd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    const int keepOpen = open(fifo.c_str(), O_WRONLY);  // no end of file between handlers
    if (fd < 0 || keepOpen < 0) return 11;
    const char* texts[] = {"https://example.org/a?a=1&b=2#part",
                           "httpfoo:nothing",
                           "mailto:someone@example.org?subject=caf\xC3\xA9 ok",
                           "file:///etc/passwd",
                           "https://example.org/x%20y z",
                           "kirvano://game/1",
                           "https://example.org/end"};
    int failures = 0;
    for (const char* text : texts) {
        std::string url;
        const bool desktop = PrepareUrl(String8(text), url) == UrlTarget::kDesktop;
        UserInterface::Global()->OpenURL(String8(text));
        if (!desktop) continue;  // a refused text: the next line must be the next accepted one
        const std::string expected = url.substr(0, url.find(':')) + " " + url;
        const std::string got = ReadLine(fd);
        if (got != expected) {
            std::fprintf(stderr, "for %s: expected [%s], got [%s]\n", text, expected.c_str(),
                         got.c_str());
            ++failures;
        }
    }
    close(keepOpen);
    close(fd);
    DesktopServices::Installed().desktopUrls = nullptr;
    ReleaseCore();
    return failures == 0 ? 0 : 1;
}

TEST(GioUrlOpenerTest, TheDesktopHandlersGetExactlyThePreparedUrls) {
    ScratchFolder scratch;
    const std::string root = RootOf(scratch);
    const std::string fifo = root + "/urls";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(system(("mkdir -p '" + root + "/data/applications' '" + root + "/config'").c_str()), 0);
    WriteHandler(root, "https", fifo);
    WriteHandler(root, "mailto", fifo);
    WriteWholeFile(root + "/config/mimeapps.list",
                   "[Default Applications]\nx-scheme-handler/https=test-https.desktop\n"
                   "x-scheme-handler/mailto=test-mailto.desktop\n");
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
        setenv("XDG_DATA_DIRS", (root + "/data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        setenv("XDG_CONFIG_DIRS", (root + "/config").c_str(), 1);
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        _exit(RunChild(fifo));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
