// The garage catalogues: the shipped content, authored order, and content that breaks the rules.
#include "core/Repositories.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../records/MonoPeer.h"
#include "../records/TempContentDir.h"
#include "engine/Assets.h"
#include "engine/ContentCheck.h"
#include "engine/Files.h"
#include "engine/render/Sprite.h"

namespace vornix {
namespace {

// The same string is the path written under the temporary content directory and the file name that
// check.Has looks for, so it has to stay spelled exactly as LoadCatalogues reports it.
constexpr const char* kCars = "catalogues/cars.json";
constexpr const char* kDecals = "catalogues/decals.json";

// Runs without the temporary content fixture, so LoadCatalogues reads the real catalogues. The
// counts are lower bounds, which leaves room for new cars and decals, but the naming and ordering
// rules below are checked on every entry.
TEST(Repositories, ShippedCataloguesHoldTheGarage) {
    engine::ContentCheck check;
    Repositories repos;
    // Errors()[0] is read only when Ok() is false: a load that failed without recording an error
    // would leave nothing to index.
    ASSERT_TRUE(repos.LoadCatalogues(check)) << (check.Ok() ? "" : check.Errors()[0].Text());

    ASSERT_GE(repos.CarsRepository.Count(), 5);
    ASSERT_GE(repos.DecalsRepository.Count(), 4);
    const CarRecord* first = repos.CarsRepository.Find(1);
    // Car 1 is dereferenced below, so a missing one has to stop the test here.
    ASSERT_NE(first, nullptr);
    for (const auto& [id, car] : repos.CarsRepository) EXPECT_FALSE(car.Name.empty()) << id;
    for (const auto& [id, decal] : repos.DecalsRepository) EXPECT_FALSE(decal.Name.empty()) << id;
    EXPECT_EQ(first->Price, 0);  // every profile owns it from the start
    ASSERT_NE(first->Color, nullptr);
    EXPECT_EQ(first->Color->name, "car1_color");
    EXPECT_EQ(first->NoColor->name, "car1_nocolor");

    // The shop lists cars in authored order, dearer as they go.
    int previousId = 0, previousPrice = -1;
    // The starting values let the first car through: its price of 0 is greater than -1, and its id
    // has to be above 0. The comparisons are strict, so two cars with the same price fail as well.
    for (const auto& [id, car] : repos.CarsRepository) {
        EXPECT_GT(id, previousId);
        EXPECT_GT(car.Price, previousPrice);
        previousId = id;
        previousPrice = car.Price;
    }
    for (const auto& [id, decal] : repos.DecalsRepository) {
        EXPECT_NE(id, 0);
        // One sprite for each car in the catalogue: adding a car means adding its sprite to every
        // decal.
        EXPECT_EQ(decal.Sprites.Count(), repos.CarsRepository.Count());
        // An entry is a pair of car id and sprite. The first one has to belong to car 1, and its
        // sprite name carries the decal's id, so decal 3 starts with "car1_decal3".
        EXPECT_EQ(decal.Sprites.First().first, 1);
        EXPECT_EQ(decal.Sprites.First().second->name, "car1_decal" + std::to_string(id));
    }
}

// Runs against catalogues written by the test instead of the shipped ones.
class CatalogueContentTest : public testing::TempContentDir {
protected:
    // Leaves cars.json in place and decals.json absent. MissingFileIsReported depends on that; the
    // other tests write their decals through Decal first.
    void SetUp() override {
        TempContentDir::SetUp();
        std::filesystem::create_directories(dir + "/catalogues");
        TwoCars();
    }
    void TwoCars() {
        Write(kCars, R"({"cars": [
            {"id": 1, "name": "C1", "price": 0, "color": "car1_color", "noColor": "car1_nocolor"},
            {"id": 2, "name": "C2", "price": 900, "color": "car2_color", "noColor": "car2_nocolor"}]})");
    }
    void Write(const std::string& file, const std::string& text) { WriteFile(file, text); }
    // A decal list holding one decal with this body.
    void Decal(const std::string& body) { Write(kDecals, R"({"decals": [{)" + body + "}]}"); }
    // Gives the inside of a decal object without its braces, which Decal adds. Sprites("") becomes
    // {"decals": [{"id": 1, "name": "D1", "price": 100, "sprites": []}]}, a decal that is complete
    // except for its sprites.
    static std::string Sprites(const std::string& pairs) {
        return R"("id": 1, "name": "D1", "price": 100, "sprites": [)" + pairs + "]";
    }
};

TEST_F(CatalogueContentTest, DecalSpritesKeepTheirAuthoredOrder) {
    // Car 2 is authored before car 1 on purpose: a container sorted by car id would put car 1
    // first and fail the check below.
    Decal(Sprites(R"({"car": 2, "sprite": "car2_decal3"}, {"car": 1, "sprite": "car1_decal3"})"));
    engine::ContentCheck check;
    Repositories repos;
    ASSERT_TRUE(repos.LoadCatalogues(check));
    const DecalRecord* decal = repos.DecalsRepository.Find(1);
    ASSERT_NE(decal, nullptr);
    // The first authored entry is the thumbnail, whatever its car id.
    EXPECT_EQ(decal->Sprites.First().first, 2);
    EXPECT_EQ(decal->Sprites.First().second->name, "car2_decal3");
    // Find gives a pointer to the stored sprite pointer, hence the two dereferences.
    EXPECT_EQ((*decal->Sprites.Find(1))->name, "car1_decal3");
}

TEST_F(CatalogueContentTest, BrokenContentNamesTheFileAndField) {
    // Covers both cars of TwoCars, at indexes 0 and 1. A pair appended to it is therefore entry 2,
    // which is the index that the expected "decals[0].sprites[2].car" names.
    const std::string good =
        R"({"car": 1, "sprite": "car1_decal1"}, {"car": 2, "sprite": "car2_decal1"})";
    // The file and field are where the error has to be reported. A file that cannot be parsed at
    // all has no field to name and is reported as "(file)".
    struct Case {
        const char* what;
        std::string cars;    // empty: the two cars of TwoCars
        std::string decals;  // the decal's body
        const char* file;
        const char* field;
    };
    // Each case breaks one rule and keeps the rest valid. Where a case brings its own single car,
    // its decal lists a sprite for just that car; otherwise the decal would break the rule that
    // each car needs a sprite and add an error of its own.
    const Case cases[] = {
        {"no car 1",
         R"({"cars": [{"id": 2, "name": "C2", "price": 0, "color": "car2_color", "noColor": "car2_nocolor"}]})",
         Sprites(R"({"car": 2, "sprite": "car2_decal1"})"), kCars, "cars"},
        {"repeated car id",
         R"({"cars": [{"id": 1, "name": "C1", "price": 0, "color": "car1_color", "noColor": "car1_nocolor"},
                      {"id": 1, "name": "C1", "price": 5, "color": "car2_color", "noColor": "car2_nocolor"}]})",
         Sprites(R"({"car": 1, "sprite": "car1_decal1"})"), kCars, "cars[1].id"},
        {"negative price",
         R"({"cars": [{"id": 1, "name": "C1", "price": -5, "color": "car1_color", "noColor": "car1_nocolor"}]})",
         Sprites(R"({"car": 1, "sprite": "car1_decal1"})"), kCars, "cars[0].price"},
        {"price as text",
         R"({"cars": [{"id": 1, "name": "C1", "price": "5", "color": "car1_color", "noColor": "car1_nocolor"}]})",
         Sprites(R"({"car": 1, "sprite": "car1_decal1"})"), kCars, "cars[0].price"},
        {"unknown sprite",
         R"({"cars": [{"id": 1, "name": "C1", "price": 0, "color": "car9_color", "noColor": "car1_nocolor"}]})",
         Sprites(R"({"car": 1, "sprite": "car1_decal1"})"), kCars, "cars[0].color"},
        {"missing sprite field",
         R"({"cars": [{"id": 1, "name": "C1", "price": 0, "color": "car1_color"}]})",
         Sprites(R"({"car": 1, "sprite": "car1_decal1"})"), kCars, "cars[0].noColor"},
        {"decal id 0", "", R"("id": 0, "name": "D0", "price": 100, "sprites": [)" + good + "]",
         kDecals, "decals[0].id"},
        {"decal without a car's sprite", "", Sprites(R"({"car": 1, "sprite": "car1_decal1"})"),
         kDecals, "decals[0].sprites"},
        {"decal without sprites", "", Sprites(""), kDecals, "decals[0].sprites"},
        {"decal sprite for an unknown car", "",
         Sprites(good + R"(, {"car": 7, "sprite": "car1_decal2"})"), kDecals,
         "decals[0].sprites[2].car"},
        {"decal sprite twice for a car", "",
         Sprites(good + R"(, {"car": 1, "sprite": "car1_decal2"})"), kDecals,
         "decals[0].sprites[2].car"},
        {"unknown decal sprite", "",
         Sprites(R"({"car": 1, "sprite": "car1_decal1"}, {"car": 2, "sprite": "nope"})"), kDecals,
         "decals[0].sprites[1].sprite"},
        {"car without a name",
         R"({"cars": [{"id": 1, "price": 0, "color": "car1_color", "noColor": "car1_nocolor"}]})",
         Sprites(R"({"car": 1, "sprite": "car1_decal1"})"), kCars, "cars[0].name"},
        {"decal with an empty name", "",
         R"("id": 1, "name": "", "price": 100, "sprites": [)" + good + "]", kDecals,
         "decals[0].name"},
        {"cars not a list", R"({"cars": {"id": 1}})", Sprites(good), kCars, "cars"},
        {"not JSON", R"({"cars": [)", Sprites(good), kCars, "(file)"},
    };
    for (const Case& c : cases) {
        // cars.json is written again on every round, because the case before may have left a
        // broken one behind.
        if (c.cars.empty())
            TwoCars();
        else
            Write(kCars, c.cars);
        Decal(c.decals);
        // A fresh check and fresh repositories for each case keep an error from an earlier case
        // from satisfying this one.
        engine::ContentCheck check;
        Repositories repos;
        EXPECT_FALSE(repos.LoadCatalogues(check)) << c.what;
        EXPECT_TRUE(check.Has(c.file, c.field))
            << c.what << ": " << (check.Ok() ? "no error" : check.Errors()[0].Text());
    }
}

TEST_F(CatalogueContentTest, MissingFileIsReported) {
    engine::ContentCheck check;
    Repositories repos;
    EXPECT_FALSE(repos.LoadCatalogues(check));
    // The fixture wrote cars.json only, so the report has to name the decals and must not blame
    // the file that is there.
    EXPECT_TRUE(check.Has(kDecals, "(file)"));
    EXPECT_FALSE(check.Has(kCars, "(file)"));
}

}  // namespace
}  // namespace vornix
