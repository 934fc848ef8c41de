// Recording twins of the desktop services: each installs itself in DesktopServices while it
// lives and records what it was asked.
#pragma once

#include <string>
#include <vector>

#include "foundation/AlertQueue.h"
#include "platform/DesktopServices.h"
#include "platform/SoundTable.h"

// Records the URLs; installed as the desktop's opener, or as the own-scheme handler.
class RecordingUrlOpener : public UrlOpener {
  public:
    explicit RecordingUrlOpener(bool ownScheme = false) : m_ownScheme(ownScheme) {
        Slot() = this;
    }
    ~RecordingUrlOpener() override { Slot() = nullptr; }
    bool OpenUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }

    std::vector<std::string> opened;

  private:
    UrlOpener*& Slot() {
        DesktopServices& services = DesktopServices::Installed();
        return m_ownScheme ? services.ownScheme : services.desktopUrls;
    }
    bool m_ownScheme;
};

class RecordingFrontWindow : public FrontWindow {
  public:
    RecordingFrontWindow() { DesktopServices::Installed().frontWindow = this; }
    ~RecordingFrontWindow() override { DesktopServices::Installed().frontWindow = nullptr; }
    void ToggleFullScreen() override {
        ++fullScreenToggles;
        fullScreen = !fullScreen;
    }
    void ToggleToolbar() override {
        ++toolbarToggles;
        toolbarShown = !toolbarShown;
    }
    void RevalidateToolbar() override { ++revalidations; }
    bool IsFullScreen() const override { return fullScreen; }
    bool IsToolbarShown() const override { return toolbarShown; }

    int fullScreenToggles = 0;
    int toolbarToggles = 0;
    int revalidations = 0;
    bool fullScreen = false;   // flipped by each toggle
    bool toolbarShown = true;  // flipped by each toggle
};

// Answers each question with the next scripted answer (Cancel once they are used up).
class RecordingQuestionPresenter : public QuestionPresenter {
  public:
    RecordingQuestionPresenter() { DesktopServices::Installed().questions = this; }
    ~RecordingQuestionPresenter() override { DesktopServices::Installed().questions = nullptr; }
    int Ask(const AlertRecord& message) override {
        asked.push_back(message.stringId);
        if (answers.empty()) return 2;
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }

    std::vector<int> answers;  // to give, in order
    std::vector<int> asked;    // string ids of the questions, in order
};

class RecordingSoundSink : public SoundSink {
  public:
    void Play(const SoundSpec& sound) override { played.push_back(sound); }
    std::vector<SoundSpec> played;
};
