// Handing Ishi Press text to its reader. The reader takes the rest of the text at once (one
// text may hold several games); the games wait in a queue and are handed out one per call, as
// every other reader's games are.
#include "game/GameFile.h"
#include "game/IshiPressReader.h"

bool GameFile::IshiPressMayStart(int c) const {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return letter && m_ishiPressAllowed && !OtherFormatStartsHere(c);
}

int GameFile::LineAt(size_t pos) {
    if (pos < m_linesCountedTo) {
        m_linesCountedTo = 0;
        m_linesBefore = 1;
    }
    for (size_t i = m_linesCountedTo; i < pos && i < m_inputLength; ++i) {
        // CR LF, a lone CR and a lone LF each end one line.
        if (m_data[i] == '\n' ||
            (m_data[i] == '\r' && (i + 1 >= m_inputLength || m_data[i + 1] != '\n')))
            ++m_linesBefore;
    }
    m_linesCountedTo = pos;
    return m_linesBefore;
}

bool GameFile::ReadIshiPressGames() {
    IshiPressReader& reader = IshiPressReader::Shared(m_progress);
    if (!reader.Recognizes(*this)) {
        m_ishiPressAllowed = false;
        return false;
    }
    const int firstLine = LineAt(m_pos);
    std::vector<SgfTree> games;
    const bool made = reader.ReadGame(*this, games);
    if (reader.Error() != 0) {
        String8 message("Ishi Press text");
        if (reader.ErrorLine() > 0) {
            message.Append(", line ");
            message.AppendInt(firstLine + reader.ErrorLine() - 1);
        }
        message.Append(": ");
        message.Append(IshiPressReader::ErrorText(reader.Error()));
        if (made && m_pos < m_inputLength) message.Append("; the rest of the file is left unread");
        Note(message.Text(), 1);
    }
    if (!made) return false;
    // Games read end the file's reading, as the text after a line in error is not read.
    m_pos = m_inputLength;
    for (SgfTree& game : games) {
        if (game.NumNodes() > 0) m_gamesAhead.push_back(std::move(game));
    }
    return !m_gamesAhead.empty();
}

bool GameFile::TakeQueuedGame(SgfTree& game) {
    if (m_gamesAhead.empty()) return false;
    game = std::move(m_gamesAhead.front());
    m_gamesAhead.pop_front();
    StartGame();
    FinishGame(game);
    return true;
}
