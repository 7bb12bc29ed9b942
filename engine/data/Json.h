#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/data/ByKind.h"
#include "engine/data/DataIssue.h"
#include "engine/data/FieldCodecs.h"
#include "engine/data/ReadContext.h"
#include "engine/data/Schema.h"

namespace Engine {

// Writing: fields in declaration order, compact text (no whitespace between tokens), floats in a form that
// reads back to the same single-precision value, integers in plain decimal. Events are not fields and are
// never written.
template <class T>
nlohmann::ordered_json ToJsonValue(const T& value) {
    return JsonCodec<T>::Write(value);
}

// Compact text of a JSON value (UTF-8, no whitespace).
std::string DumpCompact(const nlohmann::ordered_json& json);

template <class T>
std::string ToJson(const T& value) {
    return DumpCompact(ToJsonValue(value));
}

// Parses JSON text; a syntax error throws DataError naming the file and the position.
nlohmann::ordered_json ParseJson(std::string_view text, const std::string& file = {});

// True when the text holds nothing but whitespace.
bool IsBlankText(std::string_view text);

// Reading overwrites in place: a present key replaces its field (a record field by field, a list whole), an
// absent key leaves its field as it was, an unknown key is ignored or reported as the context says.
// Problems are collected in the context; the fields they concern are left as they were.
template <class T>
void ReadJson(T& value, const nlohmann::ordered_json& json, ReadContext& context) {
    JsonCodec<T>::Read(value, json, context);
}

struct JsonReadOptions {
    std::string File;  // named in messages
    UnknownKeys Unknown = UnknownKeys::Report;
};

// Reads JSON text into `value` in place. Empty (or blank) text changes nothing. Throws DataError listing
// every problem; the fields read before or beside a bad one keep what they read. To keep a record untouched
// by bad text, read the text into a scratch record first.
template <class T>
void FromJson(T& value, std::string_view text, const JsonReadOptions& options = {}) {
    if (IsBlankText(text)) {
        return;
    }
    const nlohmann::ordered_json json = ParseJson(text, options.File);
    ReadContext context(options.File, options.Unknown);
    ReadJson(value, json, context);
    context.RunDeferred();
    if (context.HasIssues()) {
        throw DataError(context.TakeIssues());
    }
}

}  // namespace Engine
