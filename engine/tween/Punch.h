#pragma once

namespace Engine {

// The share of the punch vector added to the start value at `progress` (0 to 1) of a punch: a swing out
// along the punch, then swings back and forth that shrink linearly to nothing at the end, so the value
// ends exactly on its start. `vibrato` is the number of swings per second (at least one swing in all);
// `elasticity` (0 to 1) scales the swings against the punch's direction: 0 never passes the start value,
// 1 swings as far back as forth.
float PunchShare(float progress, float duration, int vibrato, float elasticity);

}  // namespace Engine
