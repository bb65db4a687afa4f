#include "pairing/engine.h"

namespace brevanto {

// Placeholders until the engine is built.
void PairRound(Tournament&) {}
void MakeBoard(Tournament& t, int white, int black) {
    t.pairing[t.next_board] = {static_cast<std::int16_t>(white), static_cast<std::int16_t>(black), 0};
    ++t.next_board;
}
void GiveBye(Tournament&, int, int) {}
bool MayPair(const Tournament&, int, int) { return true; }

}  // namespace brevanto
