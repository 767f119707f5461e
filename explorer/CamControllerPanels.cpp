// The camera controller's panels: the outside view and the interior of the focused body, the
// X-ray view, the right-hand menu, the description panel, the structure labels and the UI hide.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "catalogue/records/EnumNames.h"
#include "catalogue/records/HeavenlyBody.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMetrics.h"
#include "engine/world/World.h"
#include "explorer/CamController.h"
#include "explorer/HeavenlyObject.h"
#include "explorer/InterfaceFold.h"
#include "explorer/Structure.h"
#include "explorer/navigators/SoundBar.h"
#include "shell/ArvrManager.h"

namespace starlume {
namespace {

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

void SetAlpha(sl::Graphic* g, float alpha) {
    if (g) g->color.a = alpha;
}

// The toggle's own image: alpha 1 when on, `off` when off.
bool Restyle(sl::Toggle* toggle, float off) {
    if (!toggle) return false;
    sl::Graphic* face = toggle->targetGraphic ? toggle->targetGraphic.get() : toggle->GetComponent<sl::Graphic>();
    SetAlpha(face, toggle->isOn() ? 1.f : off);
    return toggle->isOn();
}

void SetActive(const sl::Ref<sl::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

void SetActive(sl::Transform* t, bool active) {
    if (t) t->gameObject()->SetActive(active);
}

sl::Transform* ChildOf(const sl::Ref<sl::GameObject>& go, int index) {
    return go && index < go->transform()->childCount() ? go->transform()->GetChild(index) : nullptr;
}

// A toggle's label (its first text below it) bright or dimmed.
void Brighten(sl::Toggle* toggle, bool bright) {
    if (!toggle) return;
    if (auto* label = toggle->gameObject()->GetComponentInChildren<sl::Text>(true))
        label->color = sl::Color(1, 1, 1, bright ? 1.f : 0.3f);
}

} // namespace

// =============================================================================================
// Info and structure
// =============================================================================================

void CamController::HandleToggleGroup_ObjectDisplay(bool) {
    const bool info = IsInfoOn();
    if (lastStructureToggle && !isFirstStructure) {
        if (sl::Toggle* part = lastStructureToggle.get()) part->SetIsOnWithoutNotify(false);
        lastStructureToggle = nullptr;
        StructureLines_Init();
    }
    isFirstStructure = false;
    Structure* structure = FocusedStructure();
    const int index = PlanetIndex();
    if (info && state == 1 && currentBody._body) {
        SetDetails(currentBody._body->gameObject()->name());
        if (structure && structure->isOpen) {
            structure->ResetActive();
            structure->ReverseCutAway();
        }
        if (sl::AudioSource* vo = audioSource_VO.get()) {
            vo->Stop();
            if (index >= 0 && index < static_cast<int>(VO.size())) vo->clip = VO[static_cast<std::size_t>(index)];
        }
    }
    if (!info && state == 1) {
        if (sl::AudioSource* vo = audioSource_VO.get()) vo->Stop();
        dragAmtX = dragAmtY = 0;
        StartRoutine("ResetCamera", ResetCamera());
        if (toggle_noXray) toggle_noXray->SetIsOn(true);
        objectRayHitPoint = origRayHitPoint;
        CheckStructureDisplay();
        if (structure) structure->AnimateCutAway();
        for (const auto& atmosphere : planetAtmosphereMeshRenderer) SetActive(atmosphere, false);
    } else if (state == 1) {
        if (auto* outer = currentBody._colliderOuter.get()) outer->SetEnabled(true);
        if (auto* inner = currentBody._colliderInner.get()) inner->SetEnabled(true);
        for (std::size_t i = 0; i < planetAtmosphereMeshRenderer.size(); ++i)
            SetActive(planetAtmosphereMeshRenderer[i], static_cast<int>(i) == index);
    }
    if (IsSunFocused()) {
        SetActive(sun_atmosphere, info);
        for (int k = 1; k <= 3; ++k) SetActive(ChildOf(sun_fx, k), info);
    }
    for (std::size_t k : {std::size_t{2}, std::size_t{3}})
        if (k < toggles_rightMenu.size() && toggles_rightMenu[k]) {
            toggles_rightMenu[k]->interactable = info;
            Brighten(toggles_rightMenu[k].get(), info);
        }
    const std::size_t last = canvases_structureLabels.empty() ? 0 : canvases_structureLabels.size() - 1;
    for (std::size_t i = 0; i < canvases_structureLabels.size(); ++i) {
        sl::GameObject* labels = canvases_structureLabels[i].get();
        if (!labels) continue;
        if (info || state != 1) labels->SetActive(false);
        else if (IsSunFocused()) labels->SetActive(i == last);
        else if (i != last) labels->SetActive(static_cast<int>(i) == index);
    }
    if (!SFX.empty()) PlayAudio(SFX[0], AudioType::SFX);
    Restyle(toggle_info.get(), 0);
    Restyle(toggle_structure.get(), 0);
    CheckUI();
}

void CamController::CheckStructureDisplay() {
    const bool info = IsInfoOn();
    if (sl::Transform* mesh = currentBody._meshLOD0.get()) {
        mesh->gameObject()->SetActive(info);
        SetActive(currentBody._structure.get(), !info);
        if (auto* outer = currentBody._colliderOuter.get()) outer->SetEnabled(info);
        if (auto* inner = currentBody._colliderInner.get()) inner->SetEnabled(info);
        if (sl::Transform* model = currentBody._mesh.get(); model && model->childCount() > 1)
            model->GetChild(1)->gameObject()->SetActive(info);
        if (IsSunFocused()) {
            SetActive(sun_atmosphere, info);
            for (int k = 1; k <= 3; ++k) SetActive(ChildOf(sun_fx, k), info);
        }
    }
    for (const auto& atmosphere : planetAtmosphereMeshRenderer)
        if (atmosphere && !info) atmosphere->SetActive(false);
    if (!pendingUnfocus) return;
    const int target = curNavIndex;
    const bool fromDial = navTimer >= 1;
    Unfocus();
    if (fromDial)
        if (sl::Transform* body = NavigationTarget(target); body && target != PlanetIndex()) {
            Focus(body);
            curNavIndex = -1;
            navTimer = 0;
        }
    pendingUnfocus = false;
}

sl::Routine CamController::ResetCamera() {
    float elapsed = 0;
    while (camera_sub && camera_main) {
        sl::Transform* sub = camera_sub.get();
        sl::Transform* main = camera_main.get();
        if (sl::Vector3::Distance(sub->position(), main->position()) <= minDistance) {
            sub->SetPosition(main->position());
            sub->SetRotation(main->rotation());
            co_return;
        }
        elapsed += sl::World::Get().time.deltaTime;
        const float t = std::min(elapsed / 2, 1.f);
        sub->SetPosition(sl::Vector3::Lerp(sub->position(), main->position(), t));
        sub->SetRotation(sl::Quaternion::Slerp(sub->rotation(), main->rotation(), t));
        co_await sl::NextFrame();
    }
}

// =============================================================================================
// X-ray view
// =============================================================================================

void CamController::HandleToggle_XRay(bool) {
    const bool xray = toggle_xray && toggle_xray->isOn();
    if (sl::Text* indicator = text_viewIndicator.get()) {
        indicator->text = xray ? "X-Ray View" : "Normal View";
        if (auto* animator = indicator->GetComponent<sl::Animator>()) animator->SetTrigger("Show");
    }
    if (IsSunFocused()) {
        SetActive(currentBody._meshLOD0.get(), !xray);
        SetActive(currentBody._xRay.get(), xray);
    }
    for (std::size_t i = 0; i < planets.size(); ++i) {
        sl::Transform* planet = planets[i].get();
        if (!planet || planet->childCount() < 4) continue;
        planet->GetChild(0)->gameObject()->SetActive(!xray);
        planet->GetChild(3)->gameObject()->SetActive(xray);
        const auto* body = planet->gameObject()->GetComponent<HeavenlyObject>();
        if (static_cast<int>(i) == curOrbitPlanetIndex || !body || i >= orbitLines.size() || !orbitLines[i]) continue;
        if (sl::Material* m = orbitLines[i]->material())
            m->SetColor("_Color", xray ? body->orbitLineColorXray : body->orbitLineColorNormal);
    }
    if (viewMode == ViewMode::Aligned && state == 1 && !IsSunFocused() && currentBody._body)
        SetDetails(currentBody._body->gameObject()->name());
    const bool normal = !toggle_noXray || toggle_noXray->isOn();
    for (std::size_t k : {std::size_t{2}, std::size_t{3}})
        if (k < toggles_rightMenu.size() && toggles_rightMenu[k]) {
            toggles_rightMenu[k]->interactable = normal;
            Brighten(toggles_rightMenu[k].get(), normal);
        }
    Restyle(toggle_xray.get(), 0);
    Restyle(toggle_noXray.get(), 0);
}

// =============================================================================================
// Right menu
// =============================================================================================

void CamController::HandleToggleGroup_RightMenu(bool) {
    if (IsSunFocused() && toggles_rightMenu.size() > 3 && toggles_rightMenu[3])
        toggles_rightMenu[3]->gameObject()->SetActive(false);
    for (std::size_t k = 0; k < canvases_rightMenu.size(); ++k) {
        const bool on = k < toggles_rightMenu.size() && toggles_rightMenu[k] && toggles_rightMenu[k]->isOn() &&
                        toggles_rightMenu[k]->gameObject()->activeInHierarchy();
        CheckUIVisibility(canvases_rightMenu[k].get(), on);
    }
    const bool audio = toggles_rightMenu.size() > 4 && toggles_rightMenu[4] && toggles_rightMenu[4]->isOn();
    SetActive(panel_slider_volumeVO, audio && toggle_VO && toggle_VO->isOn());
    SetActive(panel_slider_volumeBGM, audio && toggle_BGM && toggle_BGM->isOn());
    SetActive(panel_slider_volumeAmbient, audio && toggle_Ambient && toggle_Ambient->isOn());
    for (std::size_t k = 0; k < toggles_rightMenu.size() && k < 7; ++k) Restyle(toggles_rightMenu[k].get(), 0.3f);
    // The shown toggles stand in one column from the top, without gaps where others are hidden.
    int row = 0;
    for (const auto& toggle : toggles_rightMenu)
        if (sl::RectTransform* rect = toggle ? toggle->gameObject()->rectTransform() : nullptr;
            rect && toggle->gameObject()->activeSelf())
            rect->SetAnchoredPosition(
                {rect->anchoredPosition().x, rightMenuTop - rightMenuStep * static_cast<float>(row++)});
}

// =============================================================================================
// Description
// =============================================================================================

void CamController::SetDetails(const std::string& heavenlyBodyName) {
    const std::size_t space = heavenlyBodyName.find(' ');
    const std::string first = heavenlyBodyName.substr(0, space);
    const std::string second = space == std::string::npos ? std::string() : heavenlyBodyName.substr(space + 1);
    std::shared_ptr<SO_HeavenlyBody_Details> record;
    for (const auto& candidate : objectData)
        if (candidate && candidate->objectName == first) record = candidate;
    const bool xray = toggle_xray && toggle_xray->isOn();
    std::string name = Upper(first);
    std::string text = record ? (xray ? record->statistics : record->description) : std::string();
    if (record && !second.empty())
        for (const ObjectPart& part : record->parts)
            if (Upper(std::string(NameOf(part.part))) == Upper(second)) {
                name = second;
                std::replace(name.begin(), name.end(), '_', ' ');
                text = part.description;
                break;
            }
    if (sl::Text* title = text_objectName.get()) title->text = name;
    ShowDescription(text);
    if (sl::Image* symbol = img_objectSymbol.get()) symbol->sprite = record ? record->symbol : std::string();
    if (SoundBar* bar = soundBar.get()) bar->gameObject()->SetActive(IsInfoOn());
}

void CamController::ShowDescription(const std::string& text) {
    sl::Text* body = text_objectDesc.get();
    if (!body) return;
    body->text = text;
    // A long description (the Sun's, an X-ray's figures) is set smaller rather than cut off, as
    // it is drawn: at the screen's pixels per canvas unit, where hinting widens small text.
    const sl::RectTransform* rect = body->gameObject()->rectTransform();
    const sl::Vector2 box = rect->size();
    const auto corners = rect->GetScreenCorners();
    sl::TextMeasure measure{body->text, body->font, descriptionFontSize, body->bold, box.x};
    if (box.x > 0) measure.density = std::fabs(corners[3].x - corners[0].x) / box.x;
    body->fontSize = sl::FittingFontSize(measure, box.y, descriptionFontSize, kSmallestDescriptionSize);
}

void CamController::HandleToggle_InfoDisplay(bool check) {
    SetActive(panel_objectDescription, check);
    if (sl::Toggle* button = toggle_panelDesc.get())
        if (auto* label = button->gameObject()->GetComponentInChildren<sl::Text>(true))
            // The label's rich-text markup is left out: the UI draws plain text.
            label->text = check ? "[ X ]  H I D E  I N F O" : "S H O W  I N F O";
}

void CamController::HandleToggleGroup_InfoDisplay(bool) {
    SetActive(panel_objectDescription, toggle_infoOn && toggle_infoOn->isOn());
    Restyle(toggle_infoOn.get(), 0);
    Restyle(toggle_infoOff.get(), 0);
}

// =============================================================================================
// Structure labels
// =============================================================================================

void CamController::StructureLines_Init() {
    for (const auto& canvas : canvases_structureLabels) {
        if (!canvas) continue;
        for (sl::Image* line : canvas->GetComponentsInChildren<sl::Image>(true))
            if (line->gameObject()->CompareTag("StructureLine")) line->color = sl::Color(1, 1, 1, 0.5f);
    }
    img_lastStructureLine = nullptr;
}

void CamController::HandleToggle_StructureUI(sl::GameObject* canvas) {
    if (state != 1 || !canvas) return;
    int k = 0;
    for (sl::Toggle* toggle : canvas->GetComponentsInChildren<sl::Toggle>(true)) {
        Restyle(toggle, 0.3f);
        if (toggle->isOn()) {
            lastStructureToggle = sl::Ref<sl::Toggle>(toggle);
            if (Structure* structure = FocusedStructure()) structure->SetActivePart(k, IsSunFocused());
            for (sl::Image* line : toggle->gameObject()->GetComponentsInChildren<sl::Image>(true))
                if (line->gameObject()->CompareTag("StructureLine")) {
                    if (sl::Image* before = img_lastStructureLine.get()) before->color = sl::Color(1, 1, 1, 0.5f);
                    line->color = sl::Color::Cyan();
                    img_lastStructureLine = sl::Ref<sl::Image>(line);
                }
        }
        ++k;
    }
    CheckUI();
}

void CamController::HandleToggle_SelectStructurePart(const std::string& part) {
    const int index = PlanetIndex();
    if (state != 1 || index < 0 || index >= static_cast<int>(objectData.size())) return;
    const auto& record = objectData[static_cast<std::size_t>(index)];
    if (!record) return;
    for (const ObjectPart& entry : record->parts)
        if (NameOf(entry.part) == part) {
            ShowDescription(entry.description);
            return;
        }
}

void CamController::HandleToggle_SetStructureAudio(const sl::AudioClipPtr& clip) {
    if (sl::AudioSource* vo = audioSource_VO.get()) vo->Stop();
    if (state == 1) PlayAudio(clip, AudioType::VO);
}

void CamController::HandleButton_StructureReset() {
    if (sl::Toggle* part = lastStructureToggle.get()) part->SetIsOnWithoutNotify(false);
    lastStructureToggle = nullptr;
    StructureLines_Init();
    if (Structure* structure = FocusedStructure()) structure->ResetActive();
    CheckUI();
}

// =============================================================================================
// UI hide
// =============================================================================================

void CamController::HandleToggle_UIDisplay(bool check) { StartRoutine("IEUIDisplay", IEUIDisplay(check)); }

sl::Routine CamController::IEUIDisplay(bool fold) {
    co_await sl::WaitSeconds(0.1);
    if (sl::Animator* menu = rightMenuAnimator.get()) menu->SetTrigger(fold ? "Hide" : "Show");
    Restyle(toggle_UIDisplay.get(), 0.3f);
    SetActive(canvas_general, !fold && state == 0);
    SetActive(canvas_structureLabels, !fold);
    CheckUIVisibility(canvas_objectFocus.get(), !fold && state == 1 && isObjectInFocus);
    CheckUIVisibility(canvas_orbitView.get(), !fold && viewMode == ViewMode::Orbit && state == 0 && isObjectInFocus);
    FoldExplorerInterface(dialObjects, leftUIParent.get(), bottomUIParent.get(), fold);
    isUIMinimized = fold;
}

void CamController::HandleToggle_MoonVisiblility(bool check) {
    if (!check && moon) moon->gameObject()->SetActive(false);
    if (PlanetIndex() == 2 && moon) moon->gameObject()->SetActive(check);
    if (sl::Toggle* toggle = toggle_moonVisibility.get())
        SetAlpha(toggle->targetGraphic ? toggle->targetGraphic.get() : toggle->GetComponent<sl::Graphic>(),
                 check ? 0.5f : 0.2f);
}

} // namespace starlume
