// Fuzzes the preference store with an untrusted prefs.json: a file it can read takes changes and
// keeps them, a file it cannot read is never written over; nothing crashes, leaks or hangs.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "FuzzCheck.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace {

const std::string& Folder() {
    static const std::string dir = [] {
        std::string t = "/dev/shm/vornix-prefs-fuzz-XXXXXX";
        if (!::mkdtemp(t.data())) {
            t = "/tmp/vornix-prefs-fuzz-XXXXXX";
            vornix::fuzz::Check(::mkdtemp(t.data()) != nullptr, "no temporary folder");
        }
        engine::Files::SetDataDir(t);
        engine::Log::SetEcho(false);
        return t;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace engine;
    const std::string path = Files::Join(Folder(), "prefs.json");
    const Bytes input(data, data + size);
    vornix::fuzz::Check(Files::WriteAtomic(path, input), "cannot write the input");
    Prefs::Reload();
    Prefs::GetInt("a");
    Prefs::GetString("b");
    const bool saved = Prefs::SetInt("fuzzed", 7);
    if (saved) {
        Prefs::Reload();
        vornix::fuzz::Check(Prefs::GetInt("fuzzed") == 7, "a saved change did not last");
    } else {
        vornix::fuzz::Check(Files::Read(path) == input, "an unreadable file was written over");
    }
    Log::ClearCapture();
    return 0;
}
