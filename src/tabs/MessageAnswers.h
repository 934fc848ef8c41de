// What the answer to a shown core message does, by the message's string id. One handler serves
// the frames and the user interface; they differ only on the resign question, which the user
// interface also takes OK (answer 1) for.
#pragma once

class UserInterface;
struct AlertRecord;

// Applies answer (an AskAnswer) to message; ids and answers without an effect do nothing.
// Commands are performed through ui.
void ApplyMessageAnswer(UserInterface* ui, const AlertRecord& message, int answer,
                        bool resignOnOk);
