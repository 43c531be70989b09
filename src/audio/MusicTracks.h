#pragma once
// The compositions, one function per track.
#include "audio/MusicScore.h"
#include "core/MusicNames.h"

namespace vornix {

Score ComposeTrack(MusicNames track);

}  // namespace vornix
