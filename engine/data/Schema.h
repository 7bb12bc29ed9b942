#pragma once

#include <concepts>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/data/ConfigurationMessage.h"
#include "engine/data/ReadContext.h"
#include "engine/data/ValueRange.h"

namespace Engine {

// How a value of type T is written to and read from JSON. Specialised for every field kind the engine knows
// (see FieldCodecs.h); a type with a schema is written as an object of its fields. Each specialisation has
//   static nlohmann::ordered_json Write(const T& value);
//   static void Read(T& value, const nlohmann::ordered_json& json, ReadContext& context);
// Read overwrites `value` in place and reports what it cannot read to the context, leaving that part as it
// was.
template <class T>
struct JsonCodec {
    static_assert(sizeof(T) == 0,
                  "this type has no JSON form: give it a schema (static void Describe(Engine::Schema<T>&)) "
                  "or, for an enumeration, Describe(Engine::EnumSchema<E>&)");
};

template <class T>
class Schema;

// A record type declares its designer fields with a static member `Describe(Schema<T>&)`, or with a free
// function `Describe(Schema<T>&)` next to the type (found through the type's namespace).
template <class T>
concept DescribedRecord = std::is_class_v<T> &&(
    requires(Schema<T>& schema) { T::Describe(schema); } ||
    requires(Schema<T> & schema) { Describe(schema); });

// One declared field of T: its name, how to write and read it, and how to copy it from one record to another
// (what a clone of a component carries).
template <class T>
struct FieldEntry {
    std::string Name;
    std::function<nlohmann::ordered_json(const T&)> Write;
    std::function<void(T&, const nlohmann::ordered_json&, ReadContext&)> Read;
    std::function<void(T&, const T&)> Copy;
    // Checks a field that the data leaves out, at the field's path: the code default against the field's
    // range, and a nested record's fields against theirs. Empty for a field with nothing to check. (A field
    // the data holds is checked as it is read.)
    std::function<void(const T&, ReadContext&)> Check;
};

template <DescribedRecord T>
void CheckRecordRanges(const T& record, ReadContext& context);

namespace Detail {

// The check of a left-out field of type M without a range: a nested record is checked with its code
// defaults; anything else has nothing to check.
template <class T, class M, class C>
std::function<void(const T&, ReadContext&)> NestedCheck(M C::*member) {
    if constexpr (DescribedRecord<M>) {
        return
            [member](const T& record, ReadContext& context) { CheckRecordRanges(record.*member, context); };
    } else {
        return {};
    }
}

// Whether a designer reference holds something: an asset reference that names an asset, a handle or pointer
// that is not empty.
template <class M>
bool IsSetReference(const M& reference) {
    if constexpr (requires { reference.IsSet(); }) {
        return reference.IsSet();
    } else {
        return static_cast<bool>(reference);
    }
}

// What is said of a required reference `name` of `record` that is not set.
template <class T>
std::string NotSetMessage(const T& record, const std::string& name) {
    if constexpr (std::is_base_of_v<Component, T>) {
        return ConfigurationMessage(record, name + " is not set");
    } else {
        return name + " is not set";
    }
}

}  // namespace Detail

// The designer fields of T in declaration order. Declared once, next to the type:
//
//   struct Settings {
//       int TargetFps = 60;
//       bool IsMultitouchEnable = false;
//       static void Describe(Engine::Schema<Settings>& s) {
//           s.Field("TargetFps", &Settings::TargetFps).Field("IsMultitouchEnable",
//           &Settings::IsMultitouchEnable);
//       }
//   };
//
// Private fields work the same way, since Describe is a member. A derived type lists its base's fields first
// with Inherit<Base>().
template <class T>
class Schema {
public:
    template <class M, class C>
    requires(std::same_as<C, T> || std::derived_from<T, C>) Schema& Field(std::string name, M C::*member) {
        static_assert(!std::is_const_v<M>, "a designer field must be writable");
        static_assert(std::is_copy_assignable_v<M>,
                      "a designer field must be copy-assignable (clones copy it)");
        CheckUnique(name);
        _fields.push_back(FieldEntry<T>{
            std::move(name), [member](const T& record) { return JsonCodec<M>::Write(record.*member); },
            [member](T& record, const nlohmann::ordered_json& json, ReadContext& context) {
                JsonCodec<M>::Read(record.*member, json, context);
            },
            [member](T& to, const T& from) { to.*member = from.*member; }, Detail::NestedCheck<T>(member)});
        return *this;
    }

    // A numeric field with the values it may take: a value outside them is reported at the field, which
    // keeps the value it had; a left-out field's code default is held to the same range.
    template <class M, class C>
    requires(std::same_as<C, T> || std::derived_from<T, C>) Schema& Field(std::string name, M C::*member,
                                                                          ValueRange<M> range) {
        Field(std::move(name), member);
        FieldEntry<T>& entry = _fields.back();
        entry.Read = [member, range](T& record, const nlohmann::ordered_json& json, ReadContext& context) {
            M value = record.*member;
            const std::size_t issues = context.Issues().size();
            JsonCodec<M>::Read(value, json, context);
            if (context.Issues().size() != issues) {
                return;
            }
            if (!range.Contains(value)) {
                context.Report("expected " + range.Words() + ", found " + DescribeJson(json));
                return;
            }
            record.*member = value;
        };
        entry.Check = [member, range](const T& record, ReadContext& context) {
            if (!range.Contains(record.*member)) {
                context.Report("expected " + range.Words() + "; left out, it reads " +
                               ValueRange<M>::Text(record.*member));
            }
        };
        return *this;
    }

    // A designer reference the record cannot do without (an object or component of its file, a designer
    // asset, an object template): data that leaves it out or sets it to null is refused at the field with
    // "<name> is not set", for a component in the form that names its object (ConfigurationMessage). A
    // reference that names nothing usable is refused by its own reading.
    template <class M, class C>
    requires(std::same_as<C, T> || std::derived_from<T, C>) Schema& Required(std::string name, M C::*member) {
        Field(name, member);
        FieldEntry<T>& entry = _fields.back();
        entry.Read = [read = std::move(entry.Read), name](T& record, const nlohmann::ordered_json& json,
                                                          ReadContext& context) {
            if (json.is_null()) {
                context.Report(Detail::NotSetMessage(record, name));
                return;
            }
            read(record, json, context);
        };
        entry.Check = [member, name](const T& record, ReadContext& context) {
            if (!Detail::IsSetReference(record.*member)) {
                context.Report(Detail::NotSetMessage(record, name));
            }
        };
        return *this;
    }

    // Appends the fields of a base type (which has a schema of its own) in its declaration order.
    template <class B>
    requires(std::derived_from<T, B> && !std::same_as<T, B>) Schema& Inherit();

    const std::vector<FieldEntry<T>>& Fields() const { return _fields; }

    const FieldEntry<T>* Find(std::string_view name) const {
        for (const FieldEntry<T>& field : _fields) {
            if (field.Name == name) {
                return &field;
            }
        }
        return nullptr;
    }

    // The field names in order, quoted and separated by commas (for messages).
    std::string NameList() const {
        std::string text;
        for (const FieldEntry<T>& field : _fields) {
            if (!text.empty()) {
                text += ", ";
            }
            text += '"' + field.Name + '"';
        }
        return text;
    }

private:
    void CheckUnique(const std::string& name) const {
        if (Find(name) != nullptr) {
            throw std::logic_error("field \"" + name + "\" is declared twice in a schema");
        }
    }

    std::vector<FieldEntry<T>> _fields;
};

// The schema of T, built once from its Describe.
template <DescribedRecord T>
const Schema<T>& SchemaOf() {
    static const Schema<T> schema = [] {
        Schema<T> built;
        if constexpr (requires { T::Describe(built); }) {
            T::Describe(built);
        } else {
            Describe(built);
        }
        return built;
    }();
    return schema;
}

template <class T>
template <class B>
requires(std::derived_from<T, B> && !std::same_as<T, B>) Schema<T>
&Schema<T>::Inherit() {
    for (const FieldEntry<B>& field : SchemaOf<B>().Fields()) {
        CheckUnique(field.Name);
        _fields.push_back(FieldEntry<T>{
            field.Name,
            [write = field.Write](const T& record) { return write(static_cast<const B&>(record)); },
            [read = field.Read](T& record, const nlohmann::ordered_json& json, ReadContext& context) {
                read(static_cast<B&>(record), json, context);
            },
            [copy = field.Copy](T& to, const T& from) {
                copy(static_cast<B&>(to), static_cast<const B&>(from));
            },
            field.Check ? std::function<void(const T&, ReadContext&)>(
                              [check = field.Check](const T& record, ReadContext& context) {
                                  check(static_cast<const B&>(record), context);
                              })
                        : nullptr});
    }
    return *this;
}

// Writes the fields of a record into `out` (an object) in declaration order.
template <DescribedRecord T>
void WriteRecordFields(const T& record, nlohmann::ordered_json& out) {
    for (const FieldEntry<T>& field : SchemaOf<T>().Fields()) {
        out[field.Name] = field.Write(record);
    }
}

// Copies every designer field of `from` into `to`, in declaration order.
template <DescribedRecord T>
void CopyRecordFields(T& to, const T& from) {
    for (const FieldEntry<T>& field : SchemaOf<T>().Fields()) {
        field.Copy(to, from);
    }
}

// Checks every field of `record` against its range, nested records included, each at its field's path (as
// for a record whose data left every field out).
template <DescribedRecord T>
void CheckRecordRanges(const T& record, ReadContext& context) {
    for (const FieldEntry<T>& field : SchemaOf<T>().Fields()) {
        if (field.Check) {
            auto scope = context.Key(field.Name);
            field.Check(record, context);
        }
    }
}

// Reads the keys of `json` (an object) into the fields of `record`; an absent key leaves its field alone, an
// unknown key is reported when the context asks for it. `skipKey` names a key that belongs to the caller.
// Each field left out is then checked against its range (see FieldEntry::Check).
template <DescribedRecord T>
void ReadRecordFields(T& record, const nlohmann::ordered_json& json, ReadContext& context,
                      std::string_view skipKey = {}) {
    const Schema<T>& schema = SchemaOf<T>();
    for (const auto& [key, value] : json.items()) {
        if (!skipKey.empty() && key == skipKey) {
            continue;
        }
        auto scope = context.Key(key);
        if (const FieldEntry<T>* field = schema.Find(key)) {
            try {
                field->Read(record, value, context);
            } catch (const nlohmann::ordered_json::exception& failure) {
                context.ReportJsonFailure(failure);
            }
        } else if (context.UnknownKeyPolicy() == UnknownKeys::Report) {
            context.Report(schema.Fields().empty() ? std::string("unknown key; this record has no fields")
                                                   : "unknown key; expected one of " + schema.NameList());
        }
    }
    for (const FieldEntry<T>& field : schema.Fields()) {
        if (field.Check && !json.contains(field.Name)) {
            auto scope = context.Key(field.Name);
            field.Check(record, context);
        }
    }
}

// A record is an object of its fields.
template <DescribedRecord T>
struct JsonCodec<T> {
    static nlohmann::ordered_json Write(const T& record) {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        WriteRecordFields(record, out);
        return out;
    }
    static void Read(T& record, const nlohmann::ordered_json& json, ReadContext& context) {
        if (!json.is_object()) {
            context.Expected("an object", json);
            return;
        }
        ReadRecordFields(record, json, context);
    }
};

}  // namespace Engine

#include "engine/data/FieldCodecs.h"
