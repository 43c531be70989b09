#include "profile/DailyRewards.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "audio/AudioManager.h"
#include "core/ClipNames.h"
#include "core/Money.h"
#include "core/SaveSystem.h"
#include "engine/Assets.h"
#include "engine/ContentCheck.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace vornix {
// The sign is set aside while padding, so -5 becomes "05" and then "-05"; 123 keeps its three
// digits.
std::string TwoDigits(int64_t value) {
    const int64_t magnitude = std::llabs(value);
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 2) digits.insert(0, 1, '0');
    return value < 0 ? "-" + digits : digits;
}

std::string GetCountdownText(TimeSpan span) {
    const int64_t days = std::chrono::duration_cast<std::chrono::days>(span).count();
    if (days < 1) return GetFormattedTime(span);
    return std::to_string(days) + (days == 1 ? " day " : " days ") + GetFormattedTime(span);
}

std::string GetFormattedTime(TimeSpan span) {
    using namespace std::chrono;
    // Each part is the whole count less what the larger unit holds: 90061 seconds are 25 h, 1 min
    // and 1 s, written "01:01:01".
    const int64_t hours = duration_cast<std::chrono::hours>(span).count() % 24;
    const int64_t minutes = duration_cast<std::chrono::minutes>(span).count() % 60;
    const int64_t seconds = duration_cast<std::chrono::seconds>(span).count() % 60;
    return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

void DailyRewards::InitializeTimer() {
    InitializeDate();
    // On an error the listeners still hear of it, but the debug offset and the due day are left
    // untouched.
    if (isErrorConnect) {
        onInitialize.Invoke(true, errorMessage);
        return;
    }
    LoadDebugTime();
    CheckRewards();
    onInitialize.Invoke(false, "");
}

void DailyRewards::LoadDebugTime() {
    debugTime = std::chrono::hours(engine::Prefs::GetInt(DEBUG_TIME, 0));
}

void DailyRewards::CheckRewards() {
    // The profile's first load settles a claim that a kill left half made, before it is read.
    SaveSystem::Instance();
    streakLost = false;
    storeUnreadable = !engine::Prefs::LoadError().empty();
    if (storeUnreadable) {
        // Its claims cannot be known: nothing is due until the store can be read, or every
        // start would pay day 1 again.
        availableReward = 0;
        return;
    }
    const std::string stored = engine::Prefs::GetString(LAST_REWARD_TIME, "");
    lastReward = engine::Prefs::GetInt(LAST_REWARD, 0);
    if (stored.empty()) {
        availableReward = 1;
        return;
    }
    const auto parsed = engine::DateTime::ParseRoundTrip(stored);
    if (!parsed) {
        // A store edited by hand or cut short: the calendar starts again rather than stopping.
        if (stored != _unreadableTime) {
            engine::Log::Warning(std::string("Daily rewards: \"") + LAST_REWARD_TIME +
                                 "\" holds \"" + stored +
                                 "\", which is not a time; the calendar starts again at day 1");
            _unreadableTime = stored;
        }
        availableReward = 1;
        lastReward = 0;
        return;
    }
    lastRewardTime = *parsed;
    const TimeSpan elapsed{now.AddTicks(debugTime.count()).TicksSince(lastRewardTime)};
    // Only time forward from the claim counts: a clock set back (or a claim stamped ahead of
    // it) waits until the clock is a day past the claim, so changing the clock farms nothing.
    const double totalHours =
        static_cast<double>(elapsed.count()) / engine::DateTime::kTicksPerHour;
    const double days = totalHours < 0 ? 0 : std::trunc(totalHours / 24);
    const int32_t runLength = static_cast<int32_t>(rewards.size());
    if (days < 1) {
        availableReward = 0;
    } else if (days < 2) {
        // At or past the end (a store from a longer calendar, too) the run starts again.
        if (lastReward >= runLength) {
            availableReward = 1;
            lastReward = 0;
        } else {
            availableReward = lastReward + 1;
        }
    } else {
        // A finished run starts again anyway; one cut short by a missed day is a lost streak.
        streakLost = lastReward >= 1 && lastReward < runLength;
        availableReward = 1;
        lastReward = 0;
    }
}

void DailyRewards::ClaimPrize() {
    // A day outside the calendar (a store from a longer one) has no prize to pay.
    CheckRewards();
    if (availableReward >= 1 && availableReward <= static_cast<int32_t>(rewards.size())) {
        const int32_t day = availableReward;
        ProfileData& profile = SaveSystem::Instance();
        const int32_t before = profile.Money;
        profile.Money = AddMoney(before, GetReward(day).reward);
        // The money and the claim reach their two files as one step, or neither counts.
        const bool paid = SaveSystem::SaveWith({
            {LAST_REWARD, day},
            {LAST_REWARD_TIME, now.AddTicks(debugTime.count()).ToRoundTrip()},
            {DEBUG_TIME,
             static_cast<int>(std::chrono::floor<std::chrono::hours>(debugTime).count())},
        });
        if (paid) {
            onClaimPrize.Invoke(day);
            if (AudioManager* audio = AudioManager::Instance())
                audio->PlaySound(ClipNames::CASH_SOUND);
        } else {
            profile.Money = before;
        }
    }
    CheckRewards();
}

TimeSpan DailyRewards::GetTimeDifference() const {
    // This is the last claim plus 24 hours, less the shifted clock. Claimed at 10:00 and asked at
    // 15:00 with no offset: -5 + 24 = 19 hours left.
    return TimeSpan{lastRewardTime.TicksSince(now)} - debugTime + std::chrono::hours(24);
}

// Throws std::out_of_range for a day outside the calendar, day 0 included, so availableReward must
// be checked before it is passed in.
const Reward& DailyRewards::GetReward(int32_t day) const {
    return rewards.at(static_cast<size_t>(day - 1));
}

void DailyRewards::Reset() {
    engine::Prefs::Apply({{LAST_REWARD, std::monostate{}},
                          {LAST_REWARD_TIME, std::monostate{}},
                          {DEBUG_TIME, std::monostate{}}});
}

void DailyRewards::OnAppPause(bool paused) {
    // On resume the clock is read anew before the check, so a day that came due in the meantime is
    // noticed.
    if (!paused) RefreshTime();
    CheckRewards();
}

std::vector<Reward> LoadDailyRewards(engine::ContentCheck& check) {
    const engine::ContentReader file(DailyRewards::kContentFile, check);
    if (!file.Loaded()) return {};
    const auto* days = file.Array(file.Root(), "", "days");
    if (!days) return {};
    if (days->empty()) {
        file.Fail("days", "needs at least one day");
        return {};
    }
    std::vector<Reward> rewards;
    bool ok = true;
    for (size_t i = 0; i < days->size(); ++i) {
        const std::string path = engine::ContentReader::Item("days", i);
        const auto& entry = (*days)[i];
        if (!entry.is_object()) {
            file.Fail(path, "must be an object");
            ok = false;
            continue;
        }
        const auto reward = file.Int(entry, path, "reward");
        const auto unit = file.String(entry, path, "unit");
        const auto sprite = file.String(entry, path, "sprite");
        const auto fail = [&](const char* field, std::string message) {
            file.Fail(engine::ContentReader::Field(path, field), std::move(message));
            ok = false;
        };
        if (!reward || !unit || !sprite) {
            ok = false;
            continue;
        }
        if (*reward < 0) fail("reward", "must be 0 or more");
        // DailyRewardUI shows the unit in place of an amount below 1, so without it the cell would
        // be blank.
        if (*reward < 1 && unit->empty()) fail("unit", "must not be empty for a day without money");
        if (!engine::Assets::HasSprite(*sprite))
            fail("sprite", "no sprite named \"" + *sprite + "\"");
        // `ok` does not return to true: after the first bad day the later ones are still checked
        // for errors but no longer collected.
        if (!ok) continue;
        rewards.push_back({*unit, *reward, *sprite});
    }
    if (!ok) return {};
    return rewards;
}

}  // namespace vornix
