// Choosing the colour to play.
#include "commands/ToPlayCmds.h"

#include "tabs/GamesTab.h"

bool SetToPlayCmd::Perform() {
    Tab()->SetToPlay(m_colour);
    return true;
}

bool SetToPlayCmd::IsChecked() {
    return Tab()->Contest().ToPlay() == m_colour;
}

bool OpponentToPlayCmd::Perform() {
    Tab()->SetToPlay(Tab()->Contest().ToPlay() ^ 3);
    return true;
}
