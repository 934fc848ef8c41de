// A board image document over a games tab the test owns.
#pragma once

#include "shell/TgBoardImage.h"

class TabBoardDocument : public BoardImageDocument {
  public:
    explicit TabBoardDocument(GamesTab* tab) : m_tab(tab) {}
    GamesTab* tab() override { return m_tab; }

  private:
    GamesTab* m_tab;  // not owned
};
