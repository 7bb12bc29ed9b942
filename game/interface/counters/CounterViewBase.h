#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/data/ObjectCodecs.h"
#include "engine/data/Schema.h"

namespace Kelvadon::Utils::UI::Counters {

// A component that shows an integer on the interface, between a prefix and a postfix.
class CounterViewBase : public Engine::Behaviour {
public:
    const std::string& Prefix() const { return _prefix; }
    void SetPrefix(std::string prefix) { _prefix = std::move(prefix); }
    const std::string& Postfix() const { return _postfix; }
    void SetPostfix(std::string postfix) { _postfix = std::move(postfix); }

    // Shows a new value, animated where the kind animates.
    virtual void UpdateValue(int value) = 0;
    // Shows a new value at once.
    virtual void UpdateValueInstantly(int value) = 0;

    static void Describe(Engine::Schema<CounterViewBase>& schema) {
        schema.Field("Prefix", &CounterViewBase::_prefix).Field("Postfix", &CounterViewBase::_postfix);
    }

protected:
    CounterViewBase() = default;

    // Prefix, the value in decimal, Postfix.
    std::string PrepareValue(int value) const;

private:
    std::string _prefix;
    std::string _postfix;
};

}  // namespace Kelvadon::Utils::UI::Counters
