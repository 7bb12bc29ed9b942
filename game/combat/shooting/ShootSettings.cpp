/*
 * Writes and reads a weapon's values as a JSON object, adding a check on two waits to the plain
 * field reading. Read remembers both waits, lets the fields be overwritten, then puts back a wait
 * that came in negative.
 */
#include "game/combat/shooting/ShootSettings.h"

#include <string>

namespace Engine {

namespace {

using Record = Kelvadon::Game::Shooting::ShootSettings;

// Puts a negative wait back to its earlier value and reports it at its key.
void RefuseNegative(const char* key, float& value, float before, const nlohmann::ordered_json& json,
                    ReadContext& context) {
    // An absent key brought no new value, so there is nothing to report or restore.
    if (value >= 0.0f || !json.contains(key)) {
        return;
    }
    auto scope = context.Key(key);
    context.Report("expected a time of 0 seconds or more, found " + DescribeJson(json.at(key)));
    value = before;
}

}  // namespace

nlohmann::ordered_json JsonCodec<Record>::Write(const Record& record) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    WriteRecordFields(record, out);
    return out;
}

void JsonCodec<Record>::Read(Record& record, const nlohmann::ordered_json& json, ReadContext& context) {
    if (!json.is_object()) {
        context.Expected("an object", json);
        return;
    }
    // Taken before ReadRecordFields overwrites the record: with 1.0 here and -0.5 in the JSON, the
    // field ends at 1.0.
    const float aiming = record.TimeForAiming;
    const float delay = record.DelayBetweenShots;
    ReadRecordFields(record, json, context);
    RefuseNegative("TimeForAiming", record.TimeForAiming, aiming, json, context);
    RefuseNegative("DelayBetweenShots", record.DelayBetweenShots, delay, json, context);
}

}  // namespace Engine
