#pragma once
// The compositions, one function per track.
#include "audio/MusicScore.h"
#include "audio/MusicSequencer.h"

namespace vornix {

Score ComposeTrack(MusicTrack track);

}  // namespace vornix
