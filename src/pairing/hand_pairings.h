// The steps of the make-pairings dialogue where the director pairs players
// and gives byes by hand, and the rank prompts the dialogue shares. The
// decisions themselves (who may be paired, the bye limit, opening the round)
// are in round.h.
#pragma once

#include <string_view>

#include "ui/app.h"
#include "pairing/round.h"

namespace brevanto {

// Which keys may start a number at a rank prompt.
enum class FirstKey {
    kAny,         // any printable key, Enter or Esc (PgUp/PgDn page the roster)
    kDigitsOnly,  // only Enter, Esc or a digit; other keys are ignored
};

// The answer typed at a number prompt of the dialogue.
struct NumberAnswer {
    bool escaped = false;   // Esc, as the first key or while editing
    bool entered = false;   // some text was typed (Enter or Esc first: nothing)
    bool converts = false;  // the text is a decimal number
    long value = 0;
};

// Writes `prompt` at the start of the dialogue line and reads a number of at
// most four digits: the first key is read here (PgUp and PgDn page the
// roster instead, other extended keys are ignored) and handed to the line
// editor.
NumberAnswer AskNumber(App& app, PairingDialogueState& s, std::string_view prompt, FirstKey first);

// Shows the roster title and page in the list area unless this dialogue has
// shown them already.
void ShowRosterOnce(App& app, PairingDialogueState& s);

// Pairings given by hand. `continue_dialogue` comes back false when the
// director's Esc cancels the whole dialogue.
void AskForcedPairs(App& app, PairingDialogueState& s, bool& continue_dialogue);

// Byes given by hand, with the same `continue_dialogue`.
void AskByes(App& app, PairingDialogueState& s, bool& continue_dialogue);

}  // namespace brevanto
