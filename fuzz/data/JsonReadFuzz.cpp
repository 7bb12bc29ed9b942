// Reads arbitrary text into a record the way stored files are read (in place, unknown keys ignored). Any
// failure other than a DataError naming the problem is a finding, and so is a record whose written form does
// not read back to the same written form.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/LayerMask.h"
#include "engine/data/EnumSchema.h"
#include "engine/data/Json.h"

namespace {

enum class Status { None = 0, Success = 1, Failure = 2 };

void Describe(Engine::EnumSchema<Status>& schema) {
    schema.Value("None", Status::None).Value("Success", Status::Success).Value("Failure", Status::Failure);
}

struct Entry {
    std::string CurrencyGuid;
    int Amount = 0;

    static void Describe(Engine::Schema<Entry>& s) {
        s.Field("CurrencyGuid", &Entry::CurrencyGuid).Field("Amount", &Entry::Amount);
    }
};

struct Record {
    int CompletedLevels = 0;
    bool LicenseAccept = false;
    float TimeInGame = 0.0f;
    double TargetTime = 0.0;
    std::vector<Entry> Currencies;
    Status LastStatus = Status::None;
    glm::vec3 Position{0.0f};
    Engine::Color Tint;
    Engine::LayerMask Mask;
    std::vector<std::vector<float>> Curves;

    static void Describe(Engine::Schema<Record>& s) {
        s.Field("CompletedLevels", &Record::CompletedLevels)
            .Field("LicenseAccept", &Record::LicenseAccept)
            .Field("TimeInGame", &Record::TimeInGame)
            .Field("TargetTime", &Record::TargetTime)
            .Field("Currencies", &Record::Currencies)
            .Field("LastStatus", &Record::LastStatus)
            .Field("Position", &Record::Position)
            .Field("Tint", &Record::Tint)
            .Field("Mask", &Record::Mask)
            .Field("Curves", &Record::Curves);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Record record;
    try {
        Engine::FromJson(record, text, {"fuzz", Engine::UnknownKeys::Ignore});
    } catch (const Engine::DataError&) {
        // Refused with a message: what the reader is for. The record keeps what it could read.
    }
    const std::string written = Engine::ToJson(record);
    Record again;
    Engine::FromJson(again, written, {"written", Engine::UnknownKeys::Report});
    if (Engine::ToJson(again) != written) {
        std::abort();
    }
    return 0;
}
