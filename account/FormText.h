#pragma once
// What a form's text input holds; empty when the input is gone.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"

namespace starlume::Korvin {

inline const std::string& TextOf(const sl::Ref<sl::InputField>& field) {
    static const std::string empty;
    const sl::InputField* f = field.get();
    return f ? f->text() : empty;
}

} // namespace starlume::Korvin
