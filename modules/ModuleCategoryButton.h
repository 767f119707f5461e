#pragma once
// One content module of the menu. Its pack registered (or shipped with the build, or needing
// none), a click opens the module (its sub-button); otherwise a click asks through the download
// window and queues the pack's download, which runs once the hosted catalogue is known, with a
// progress bar and percentage, and registers the pack at once: the button turns green. A module
// whose key has no hosted entry (no address, no digest) is not downloadable and says so; a
// second click while its download runs, or is queued, does nothing.
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace sl {
class Button;
class GameObject;
class Image;
class Text;
} // namespace sl

namespace starlume {

namespace Korvin {
struct ExpansionPack;
}
namespace packs {
class PackDownload;
}

class ModuleCategoryButton : public sl::Behaviour {
    SL_COMPONENT(ModuleCategoryButton, sl::Behaviour)
public:
    sl::Ref<sl::Button> button; // the module's own button
    sl::Ref<sl::Image> buttonImage; // green once the module's content is registered
    bool isDownloading = false;
    bool noAssets = false;
    sl::Ref<sl::GameObject> downloadUi;
    bool isDefault = false;
    std::string category; // the holder category ("Comets")
    std::string categoryString; // the catalogue key ("comets")
    std::string title; // what the download window calls it
    sl::Ref<sl::Image> downloadFill;
    sl::Ref<sl::Text> downloadPercent;
    sl::Ref<sl::Button> subButton;
    sl::Ref<sl::GameObject> downloadImage; // the mark that a download is needed
    sl::Ref<sl::Image> thumbnail; // the pack's picture from the catalogue
    float downloadFraction = 0; // the progress bar's value, 0..1

    void OnClick();
    void InitializeDownload();
    void Refresh();
    void Initialize();
    sl::Routine IEDownload();

    // "07.1%": a fraction 0..1 with one decimal and at least two integer digits.
    static std::string PercentText(float fraction);
    // "3.4 MB": the bytes so far, for a pack of unknown size.
    static std::string BytesText(std::uint64_t bytes);
    // A holder is registered under the module's category.
    bool isRegistered() const { return Registered(); }

    void OnEnable() override;
    // Picks up the hosted catalogue once it is known (the picture, whether it can be downloaded).
    void Update() override;
    void Inspect(sl::Inspector& in) override;

private:
    Korvin::ExpansionPack* Entry() const;
    bool Registered() const;
    void ShowProgress(bool shown);
    void Failed();
    bool thumbnailAsked_ = false;
    bool sawCatalogue_ = false;
};

} // namespace starlume
