#pragma once
// The static state of every game controller, reset in one place: between tests, and
// between the simulator's battles. A controller with static state adds its reset here.

/// Back to the state of a game that has not started.
void ResetGameStatics();
