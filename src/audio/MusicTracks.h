#pragma once
// The compositions, one function per track.
#include "audio/MusicNames.h"
#include "audio/MusicScore.h"

namespace vornix {

Score ComposeTrack(MusicNames track);

}  // namespace vornix
