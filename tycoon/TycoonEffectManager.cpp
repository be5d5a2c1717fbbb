#include "tycoon/TycoonEffectManager.h"

#include <tuple>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/OnceLog.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "shell/FrequencyFunction.h"
#include "shell/ResolutionController.h"
#include "shell/Screen.h"
#include "shell/StaticSetting.h"
#include "tycoon/AbsorbingEffect.h"
#include "tycoon/ComboEffect.h"
#include "tycoon/Effect_Goal.h"
#include "tycoon/LikeFailEffect.h"
#include "tycoon/TycoonGameInformation.h"
#include "tycoon/TycoonSceneBuilder.h"
#include "tycoon/TycoonSceneJson.h"

namespace {

using engine::OrderedJson;
using namespace tycoon_scene;

engine::Ref<TycoonEffectManager> instance;

constexpr float kGoalZ = -1000;
constexpr float kBurstZ = -250;
constexpr float kTailZ = -100;
constexpr float kBoosterStartZ = -150;
constexpr float kWideRatio = 1.4f;
constexpr float kBoosterGap = 0.25f;

bool Wide() { return ResolutionController::ScreenRatio() > kWideRatio; }

// ---- Template builders, from the description's members.

engine::GameObject* FlyingIcon(const std::string& name, const std::string& model) {
  auto* root = engine::GameObject::Create(name);
  root->AddComponent<engine::SkeletonAnimation>()->Initialize(model);
  auto* icon = root->AddComponent<AbsorbingEffect>();
  icon->scaler = engine::GameObject::Create("scaler", root->transform())->transform();
  icon->Tf_End = engine::GameObject::Create("Tf_End", root->transform())->transform();
  return root;
}

engine::Resources::Builder FlyingIconTemplate(const OrderedJson& value) {
  const std::string model = ReadString(value, "model", "TycoonFlyingIcon");
  return [model] { return FlyingIcon("AbsorbingEffect", model); };
}

engine::Resources::Builder GoalTemplate(const OrderedJson& value) {
  const std::string model = ReadString(value, "model", "TycoonFlyingIcon");
  const std::string burst = ReadString(value, "burst", "TycoonGoalBurst");
  return [model, burst] {
    engine::GameObject* root = FlyingIcon("Effect_Goal", model);
    auto* goal = root->AddComponent<Effect_Goal>();
    goal->effect = root->GetComponent<AbsorbingEffect>();
    auto* explosion = engine::GameObject::Create("Sk_Explosion", root->transform());
    goal->Sk_Explosion = explosion->AddComponent<engine::SkeletonAnimation>();
    goal->Sk_Explosion->Initialize(burst);
    explosion->SetActive(false);
    return root;
  };
}

engine::Resources::Builder BurstTemplate(const OrderedJson& value, const char* name, const char* fallbackModel) {
  const std::string model = ReadString(value, "model", fallbackModel);
  const std::string objectName = name;
  return [model, objectName] {
    auto* root = engine::GameObject::Create(objectName);
    root->AddComponent<engine::SkeletonAnimation>()->Initialize(model);
    return root;
  };
}

engine::Color ReadColor(const OrderedJson& value, const char* key, engine::Color fallback) {
  engine::Color color = fallback;
  const std::string text = ReadString(value, key, "");
  if (!text.empty() && !engine::Color::TryParseHtml(text, color)) engine::Log::Warning("unreadable colour '" + text + "'");
  return color;
}

engine::Resources::Builder ComboTemplate(const OrderedJson& value) {
  const engine::Color minColor = ReadColor(value, "minColor", {1, 0.9f, 0.4f, 1});
  const engine::Color maxColor = ReadColor(value, "maxColor", {1, 0.3f, 0.3f, 1});
  const std::string goldIcon = ReadString(value, "goldIcon", "icon_gold");
  const std::string ring = ReadString(value, "ring", "combo_effect_ring");
  const float fontSize = ReadFloat(value, "fontSize", 44);
  return [=] {
    auto* root = engine::GameObject::Create("ComboEffect");
    auto* combo = root->AddComponent<ComboEffect>();
    combo->MinComboColor = minColor;
    combo->MaxComboColor = maxColor;
    engine::Transform* scaler = engine::GameObject::Create("scaler", root->transform())->transform();
    combo->scaler = scaler;
    auto text = [&](const char* name, engine::Vec3 at) {
      auto* object = engine::GameObject::Create(name, scaler);
      object->transform()->SetLocalPosition(at);
      auto* mesh = object->AddComponent<engine::TextMesh>();
      mesh->SetFontSize(fontSize);
      mesh->SetAlignment(engine::TextAlignment::Center);
      return mesh;
    };
    combo->Text_ComboTag = text("Text_ComboTag", {30, 0, -1});
    combo->Text_Combo = text("Text_Combo", {-40, 0, -1});
    combo->Text_Gold = text("Text_Gold", {20, -50, -1});
    auto* icon = engine::GameObject::Create("Ps_GoldIcon", scaler);
    icon->transform()->SetLocalPosition({-30, -50, -1});
    combo->Ps_GoldIcon = icon->AddComponent<engine::ui::PackedSprite>(goldIcon, engine::Vec2{40, 40});
    auto* ringObject = engine::GameObject::Create("Tf_BackEffectRingScale", scaler);
    ringObject->transform()->SetLocalPosition({0, 0, 1});
    ringObject->AddComponent<engine::ui::PackedSprite>(ring, engine::Vec2{120, 120});
    combo->Tf_BackEffectRingScale = ringObject->transform();
    combo->backEffect = engine::GameObject::Create("backEffect", scaler)->AddComponent<engine::ParticleSystem>();
    scaler->gameObject()->SetActive(false);
    return root;
  };
}

engine::Resources::Builder LikeFailTemplate(const OrderedJson& value) {
  const std::string controller = ReadString(value, "animator", "TycoonLikeFail");
  const std::string sprite = ReadString(value, "sprite", "like_broken");
  return [controller, sprite] {
    auto* root = engine::GameObject::Create("LikeFailEffect");
    root->AddComponent<engine::ui::PackedSprite>(sprite, engine::Vec2{56, 56});
    auto* effect = root->AddComponent<LikeFailEffect>();
    effect->anim = root->AddComponent<engine::Animator>();
    effect->anim->Initialize(controller);
    return root;
  };
}

// A copy of a template under the manager, or null.
engine::GameObject* Make(const engine::Resources::Builder& builder, engine::Transform* parent) {
  engine::GameObject* object = engine::Resources::Build(builder);
  if (!object) return nullptr;
  object->transform()->SetParent(parent, false);
  // Drawn by the UI camera, over the stage: the icons fly to and from the screen's widgets.
  object->SetLayerRecursively(engine::Layers::UI);
  return object;
}

// One copy of a template under the manager, hidden; null (and one line the first time) when the
// template's object lacks the effect it is made for.
template <typename T>
T* Pooled(const engine::Resources::Builder& builder, engine::Transform* parent, engine::OnceLog& lacking, const char* key,
          const char* what) {
  if (!builder) return nullptr;
  engine::GameObject* object = Make(builder, parent);
  if (!object) return nullptr;
  object->SetActive(false);
  T* effect = object->GetComponent<T>();
  if (!effect)
    lacking.Warn(key, std::string("TycoonEffectManager: the \"") + key + "\" template has no " + what + "; it is left out");
  return effect;
}

template <typename T>
T* FirstFree(const std::vector<T*>& pool) {
  for (T* effect : pool)
    if (effect && !effect->gameObject()->activeSelf()) return effect;
  return nullptr;
}

void Show(engine::Component* effect, engine::Vec3 position) {
  effect->gameObject()->SetActive(true);
  effect->transform()->SetPosition(position);
}

}  // namespace

TycoonEffectManager* TycoonEffectManager::Instance() { return engine::CachedInstance(instance); }

void TycoonEffectManager::Start() { MakePools(); }

void TycoonEffectManager::MakePools() {
  if (pooled_) return;
  pooled_ = true;
  struct Kind {
    const engine::Resources::Builder& builder;
    const char* key;
  };
  for (const Kind& kind : {Kind{goalEffectTemplate, "goalEffect"}, Kind{absorbingEffectTemplate, "absorbingEffect"},
                           Kind{dropEffectTemplate, "dropEffect"}, Kind{immCreateEffectTemplate, "immCreateEffect"},
                           Kind{comboEffectTemplate, "comboEffect"}, Kind{likeFailEffectTemplate, "likeFailEffect"}})
    if (!kind.builder)
      engine::Log::Warning(std::string("TycoonEffectManager: the scene has no \"") + kind.key +
                           "\" template; those effects are not shown");

  engine::Transform* parent = transform();
  engine::OnceLog lacking;
  for (int round = 0; round < PoolSize; ++round) {
    if (auto* goal = Pooled<Effect_Goal>(goalEffectTemplate, parent, lacking, "goalEffect", "goal effect")) {
      goal->Initialize();
      goalEffectList.push_back(goal);
    }
    if (auto* icon = Pooled<AbsorbingEffect>(absorbingEffectTemplate, parent, lacking, "absorbingEffect", "flying icon")) {
      icon->Initialize();
      absorbingEffectList.push_back(icon);
    }
    for (auto [builder, list, key] : {std::tuple{&dropEffectTemplate, &dropEffectList, "dropEffect"},
                                      std::tuple{&immCreateEffectTemplate, &immCreateEffectList, "immCreateEffect"}})
      if (auto* burst = Pooled<engine::SkeletonAnimation>(*builder, parent, lacking, key, "skeleton")) {
        engine::GameObject* object = burst->gameObject();
        burst->state().Complete.Add([object](engine::TrackEntry&) { object->SetActive(false); });
        list->push_back(burst);
      }
    if (auto* combo = Pooled<ComboEffect>(comboEffectTemplate, parent, lacking, "comboEffect", "combo pop-up"))
      comboEffectList.push_back(combo);
    if (auto* heart = Pooled<LikeFailEffect>(likeFailEffectTemplate, parent, lacking, "likeFailEffect", "broken heart"))
      likeFailEffectList.push_back(heart);
  }

  for (StartEffectInformation* start : {&BrokenImmunity, &DoubleMoney, &ImmediatelyCreate}) {
    AbsorbingEffect* icon = start->effect;
    if (!icon) continue;
    icon->Initialize();
    std::function<void()> before = std::move(icon->OnComplete);
    icon->OnComplete = [icon, before = std::move(before)] {
      if (before) before();
      FrequencyFunction::OneShotAudio("Sounds/get_icon");
      icon->SetAnimation(0, "idle", true);
    };
    icon->gameObject()->SetActive(false);
  }
}

void TycoonEffectManager::Initialize(std::function<void()> complete) {
  MakePools();
  std::vector<StartEffectInformation> used;
  auto use = [&](bool inUse, const StartEffectInformation& start, const char* name) {
    if (!inUse) return;
    if (start.effect && start.Tf_Tail)
      used.push_back(start);
    else
      engine::Log::Warning(std::string("TycoonEffectManager: the scene has no opening icon or tail for ") + name +
                           "; it is skipped");
  };
  use(TycoonGameInformation::IsUseImmediatelyCreateItem, ImmediatelyCreate, "ImmediatelyCreate");
  use(TycoonGameInformation::IsUseBrokenImmunityItem, BrokenImmunity, "NotBreak");
  use(TycoonGameInformation::IsUseDoubleMoneyItem, DoubleMoney, "DoubleUpgradeCurrency");
  if (used.empty()) {
    if (complete) complete();
    return;
  }
  StartCoroutine(StartSequence(std::move(used), std::move(complete)));
}

engine::Routine TycoonEffectManager::StartSequence(std::vector<StartEffectInformation> effects,
                                                   std::function<void()> complete) {
  const float W = static_cast<float>(Screen::width);
  const float H = static_cast<float>(Screen::height);
  const bool wide = Wide();
  const float xScale = ResolutionController::XScale();
  const float a = wide ? 0.3f * W : 0.5f * W - 90 * xScale;
  const float b = wide ? 0.5f * H - 60 * ResolutionController::Scale() : 0.32f * H;
  const float c = wide ? 0.05f * W : 0.1f * H;
  const int n = static_cast<int>(effects.size());
  for (int i = 0; i < n; ++i) {
    const float step = c * static_cast<float>(i);
    effects[i].Tf_Tail->SetPosition(wide ? engine::Vec3{a + step, b, kTailZ} : engine::Vec3{a, b - step, kTailZ});
  }
  const float d = 0.09f * W;
  for (int i = 0; i < n; ++i) {
    AbsorbingEffect* icon = effects[i].effect;
    const engine::Vec3 start{d * static_cast<float>(i) - d * static_cast<float>(n - 1) * 0.5f, 0,
                             kBoosterStartZ - static_cast<float>(i)};
    Show(icon, start);
    icon->Play(false, "", start, effects[i].Tf_Tail->position(), xScale, (wide ? 0.5f : 0.75f) * xScale, false);
    FrequencyFunction::OneShotAudio("Sounds/item_icon_born");
    co_await engine::Seconds(i + 1 < n ? kBoosterGap : icon->AnimationEnd());
  }
  if (complete) complete();
}

std::string TycoonEffectManager::GoalEffectSkinName(TycoonGameMode mode) {
  switch (mode) {
    case TycoonGameMode::ScoreMode: return "Coin";
    case TycoonGameMode::LikeMode: return StaticSetting::IsEnterBonusMode ? "Cash" : "Like";
    case TycoonGameMode::RelayMode: return "Check";
  }
  return "";
}

std::string TycoonEffectManager::EffectSoundPath(TycoonGameMode mode) {
  switch (mode) {
    case TycoonGameMode::ScoreMode: return "Sounds/born_score";
    case TycoonGameMode::LikeMode: return "Sounds/born_like";
    case TycoonGameMode::RelayMode: return "Sounds/born_check";
  }
  return "";
}

void TycoonEffectManager::PlayGoalEffect(TycoonGameMode mode, engine::Vec3 start, engine::Vec3 end, float startScale,
                                         float endScale) {
  Effect_Goal* goal = nullptr;
  for (Effect_Goal* candidate : goalEffectList)
    if (candidate && !candidate->IsAnimation) {
      goal = candidate;
      break;
    }
  if (!goal) return;
  const engine::Vec3 from{start.x, start.y, kGoalZ};
  Show(goal, from);
  const std::string sound = EffectSoundPath(mode);
  if (!sound.empty()) FrequencyFunction::OneShotAudio(sound);
  goal->Play(GoalEffectSkinName(mode), mode, from, {end.x, end.y, kGoalZ}, startScale, endScale);
}

void TycoonEffectManager::PlayAbsorbingEffect(bool move_fast, const std::string& skinName, engine::Vec3 start,
                                              engine::Vec3 end, float startScale, float endScale,
                                              std::function<void()> endCallback) {
  AbsorbingEffect* icon = nullptr;
  for (AbsorbingEffect* candidate : absorbingEffectList)
    if (candidate && !candidate->IsAnimation) {
      icon = candidate;
      break;
    }
  if (!icon) {
    // Only the picture is dropped: what the treat does on landing must still happen, or the stage
    // that waits for it never goes on.
    if (endCallback) endCallback();
    return;
  }
  Show(icon, start);
  icon->Play(move_fast, skinName, start, end, startScale, endScale, true);
  if (endCallback) icon->OnComplete = std::move(endCallback);
}

void TycoonEffectManager::FixedEffect(TycoonEffectType effectType, engine::Vec3 pos) {
  const auto& pool = effectType == TycoonEffectType::Drop ? dropEffectList : immCreateEffectList;
  engine::SkeletonAnimation* burst = FirstFree(pool);
  if (!burst) return;
  Show(burst, {pos.x, pos.y, kBurstZ});
  burst->state().SetAnimation(0, "effect", false);
}

void TycoonEffectManager::ShowComboEffect(engine::Vec3 createPos, int combo) {
  ComboEffect* effect = FirstFree(comboEffectList);
  if (!effect) return;
  Show(effect, createPos);
  effect->Play(combo);
}

void TycoonEffectManager::ShowLikeFailEffect(engine::Vec3 createPos) {
  LikeFailEffect* effect = FirstFree(likeFailEffectList);
  if (!effect) return;
  Show(effect, createPos);
  effect->Play();
}

// ---- Scene parts.

void TycoonEffectManager::TemplatesPart(const OrderedJson& value, TycoonSceneParts& scene) {
  TycoonEffectManager* manager = scene.effectManager;
  if (!manager) return;
  if (!value.is_object()) {
    engine::Log::Warning(scene.path + ": \"effectTemplates\" is not an object; the stage shows no effects");
    return;
  }
  auto bind = [&](const char* key, engine::Resources::Builder& slot, auto make) {
    if (value.contains(key))
      slot = make(value[key]);
    // A missing template is reported once, when the pools are made.
  };
  bind("goalEffect", manager->goalEffectTemplate, GoalTemplate);
  bind("absorbingEffect", manager->absorbingEffectTemplate, FlyingIconTemplate);
  bind("dropEffect", manager->dropEffectTemplate,
       [](const OrderedJson& v) { return BurstTemplate(v, "DropEffect", "TycoonDropBurst"); });
  bind("immCreateEffect", manager->immCreateEffectTemplate,
       [](const OrderedJson& v) { return BurstTemplate(v, "ImmCreateEffect", "TycoonImmCreateBurst"); });
  bind("comboEffect", manager->comboEffectTemplate, ComboTemplate);
  bind("likeFailEffect", manager->likeFailEffectTemplate, LikeFailTemplate);
}

void TycoonEffectManager::BoosterEffectsPart(const OrderedJson& value, TycoonSceneParts& scene) {
  TycoonEffectManager* manager = scene.effectManager;
  if (!manager) return;
  struct Booster {
    const char* key;
    StartEffectInformation& slot;
  };
  for (const Booster& booster : {Booster{"ImmediatelyCreate", manager->ImmediatelyCreate},
                                 Booster{"NotBreak", manager->BrokenImmunity},
                                 Booster{"DoubleUpgradeCurrency", manager->DoubleMoney}}) {
    const OrderedJson& entry = Member(value, booster.key);
    if (!entry.is_object()) {
      engine::Log::Warning(scene.path + ": \"boosterEffects\" has no \"" + booster.key + "\"; its opening icon is skipped");
      continue;
    }
    engine::GameObject* icon =
        FlyingIcon(std::string("StartEffect_") + booster.key, ReadString(entry, "model", "TycoonFlyingIcon"));
    icon->transform()->SetParent(manager->transform(), false);
    icon->SetLayerRecursively(engine::Layers::UI);
    const std::string skin = ReadString(entry, "skin", booster.key);
    icon->GetComponent<engine::SkeletonAnimation>()->SetSkin(skin);
    booster.slot.effect = icon->GetComponent<AbsorbingEffect>();
    auto* tail = engine::GameObject::Create(std::string("Tf_Tail_") + booster.key, manager->transform());
    // Where the icon rests until the opening places the tails by the screen's shape.
    tail->transform()->SetLocalPosition(ReadVec3(entry, "tail", {0, 0, kTailZ}));
    booster.slot.Tf_Tail = tail->transform();
  }
}
