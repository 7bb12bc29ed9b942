#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "game/interface/popups/CanvasSortOrder.h"
#include "game/interface/popups/Popup.h"

namespace Kelvadon::Core::Popups {

// One popup kind as a request names it: its full type name (namespace-qualified, with dots) and how to
// recognise a template of that kind (a popup of a kind derived from it matches too).
struct PopupKind {
    std::string FullName;
    bool (*Matches)(const Popup& popup) = nullptr;

    template <class T>
    requires std::derived_from<T, Popup>
    static PopupKind Of() {
        return PopupKind{FullNameOf(typeid(T)), [](const Popup& popup) {
                             if constexpr (std::is_same_v<T, Popup>) {
                                 return true;
                             } else {
                                 return dynamic_cast<const T*>(&popup) != nullptr;
                             }
                         }};
    }

    // "Kelvadon.Core.Popups.Concrete.WinPopup" for Kelvadon::Core::Popups::Concrete::WinPopup.
    static std::string FullNameOf(const std::type_info& type);
};

using PopupOpened = std::function<void(Popup&)>;
using PopupClosed = std::function<void(std::optional<bool>)>;

// Opens modal popups and reports, once, how each was closed.
class IPopupService {
public:
    virtual ~IPopupService() = default;

    // Requests a popup of kind T and returns at once. When the popup scene has to load, the popup is made
    // (and onOpen runs) once it has loaded; otherwise before this returns. onClose receives the result once:
    // true or false as the popup closed. Both callbacks may be empty. A kind missing from the configuration
    // throws at once, and neither callback runs.
    template <class T>
    requires std::derived_from<T, Popup>
    void ShowPopup(std::function<void(T&)> onOpen, PopupClosed onClose, CanvasSortOrder canvasSortOrder) {
        PopupOpened opened;
        if (onOpen) {
            opened = [onOpen = std::move(onOpen)](Popup& popup) { onOpen(static_cast<T&>(popup)); };
        }
        ShowPopup(PopupKind::Of<T>(), std::move(opened), std::move(onClose), canvasSortOrder);
    }

    // The same request by kind.
    virtual void ShowPopup(const PopupKind& kind, PopupOpened onOpen, PopupClosed onClose,
                           CanvasSortOrder canvasSortOrder) = 0;
};

}  // namespace Kelvadon::Core::Popups
