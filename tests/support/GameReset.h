// resetGame: a fresh game state for the next test.
#pragma once

namespace lgtest {

// Releases every game singleton so the next access builds a fresh one, and undoes the test
// hooks (pinned clock). Call it at the start (or end) of every test that touches game state.
void resetGameState();

}  // namespace lgtest
