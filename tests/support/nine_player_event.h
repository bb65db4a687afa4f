// The key script of a small whole event, shared by the tests that run one:
// nine players (an estimated and an unrated rating among them) registered
// from the title page on, then three rounds paired and entered through the
// main menu. Tests put their own saves and dumps between the pieces.
#pragma once

namespace brevanto::testing::nine_player_event {

// Title page, then registration of the nine players.
inline constexpr const char* kRegister =
    "x<F2>"
    "Anna<Enter>2100<C-End>Boris<Enter>2000<C-End>Clara<Enter>1900<C-End>"
    "Dmitri<Enter>1800<C-End>Elena<Enter>-1750<C-End>Felix<Enter>1700<C-End>"
    "Greta<Enter>1600<C-End>Hugo<Enter>1500<C-End>Ivan<Enter>unr.<C-End><Esc>";

// Round 1 with every question: no automatic pairing, board numbers, start
// at board 1, no assignments, no pairings or byes by hand, ready; the
// higher-rated player won the coin toss, regular method and style, not
// double blitz. Then its results.
inline constexpr const char* kRound1 =
    "<F5>n<Enter><Enter><Enter><Enter><Enter><Enter>h<Enter><Enter><Enter>"
    "<F8>W<Down>D<Down>L<Down>W<Esc>";

// Round 2, automatic, and its results.
inline constexpr const char* kRound2 = "<F5>y<Enter><F8>W<Down>W<Down>D<Down>L<Esc>";

// Round 3, automatic; its results apart, so the round can be saved or
// listed while it is paired.
inline constexpr const char* kPairRound3 = "<F5>y<Enter>";
inline constexpr const char* kRound3Results = "<F8>D<Down>W<Down>W<Down>W<Esc>";

}  // namespace brevanto::testing::nine_player_event
