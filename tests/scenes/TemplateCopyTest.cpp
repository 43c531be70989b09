// Every template of every scene, copied: no field of a copied component may still point into the
// template it came from. A handle that a component's RemapRefs forgets keeps pointing at the
// template, which is never active, and the copy then fails without a word.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "LevelHarness.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace vornix::testing {
namespace {

std::string TypeName(const engine::Component& c) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status);
    std::string text = status == 0 ? name : typeid(c).name();
    std::free(name);
    return text;
}

void Collect(const engine::Object& object, std::set<uintptr_t>& addresses) {
    addresses.insert(reinterpret_cast<uintptr_t>(&object));
    for (const auto& c : object.Components())
        addresses.insert(reinterpret_cast<uintptr_t>(c.get()));
    for (const auto& child : object.Children()) Collect(*child, addresses);
}

// Each pointer-sized, pointer-aligned word of each component below `copy` that holds one of
// `addresses` and the same word as its template's component, as "object/Type+offset". A field
// left pointing into the template holds the template's own value; padding between fields is not
// copied and may hold any stale heap word, so it must match the template's to count.
void FindPointers(const engine::Object& copy, const engine::Object& source,
                  const std::set<uintptr_t>& addresses, std::vector<std::string>& found) {
    ASSERT_EQ(copy.Components().size(), source.Components().size()) << copy.name;
    ASSERT_EQ(copy.Children().size(), source.Children().size()) << copy.name;
    for (size_t i = 0; i < copy.Components().size(); ++i) {
        const engine::Component& c = *copy.Components()[i];
        const engine::Component& t = *source.Components()[i];
        ASSERT_EQ(c.ByteSize(), t.ByteSize()) << copy.name << "/" << TypeName(c);
        const auto* bytes = reinterpret_cast<const unsigned char*>(&c);
        const auto* original = reinterpret_cast<const unsigned char*>(&t);
        for (size_t at = 0; at + sizeof(uintptr_t) <= c.ByteSize(); at += alignof(uintptr_t)) {
            uintptr_t word, was;
            std::memcpy(&word, bytes + at, sizeof word);
            std::memcpy(&was, original + at, sizeof was);
            if (word == was && addresses.count(word))
                found.push_back(copy.name + "/" + TypeName(c) + "+" + std::to_string(at));
        }
    }
    for (size_t i = 0; i < copy.Children().size(); ++i)
        FindPointers(*copy.Children()[i], *source.Children()[i], addresses, found);
}

class TemplateCopyTest : public LevelHarness {};

TEST_F(TemplateCopyTest, NoCopiedFieldPointsIntoItsTemplate) {
    engine::Log::SetEcho(false);
    int copied = 0;
    for (const std::string& scene : Engine().SceneNames()) {
        Load(scene);
        Frames(1);
        // Copies made here add no templates; the list is taken before.
        const std::vector<std::shared_ptr<engine::Object>> templates = Engine().Templates();
        for (const auto& source : templates) {
            std::set<uintptr_t> inside;
            Collect(*source, inside);
            engine::Object* copy = Engine().Instantiate(*source);
            ASSERT_NE(copy, nullptr) << scene << ": " << source->name;
            std::vector<std::string> found;
            FindPointers(*copy, *source, inside, found);
            for (const std::string& field : found)
                ADD_FAILURE() << scene << ": the copy of template \"" << source->name
                              << "\" still points into it at " << field;
            Engine().Destroy(copy);
            ++copied;
        }
        Frames(1);
    }
    // The scenes do have templates: without any this test would prove nothing.
    EXPECT_GT(copied, 0);
}

}  // namespace
}  // namespace vornix::testing
