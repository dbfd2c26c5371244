#include "game/scene/LoadInitializer.h"

#include <cmath>

#include "engine/Layout.h"
#include "game/core/Session.h"
#include "game/services/CloudSaving.h"
#include "game/services/GameServices.h"

namespace game {

LoadInitializer::LoadInitializer(Session& session, engine::Node* root)
    : graphic(root ? root->FindChild("Graphic") : nullptr), session_(session), root_(root), build_(session) {
  if (root_ != nullptr) {
    loadingText = root_->FindChild("LoadingText");
    status = root_->FindChild("Status");
    progressFill = root_->FindPath("ProgressBar/Fill");
  }
  clock_.OnFrame([this](float) {
    if (loadingText) loadingText->fade = LoadingTextOpacity(time);
    if (status) status->SetText(GetStatusText());
    if (progressFill) progressFill->rect.anchorMaxX = Progress();
  });
  clock_.OnFixedStep([this](float step) { graphic.Step(step); });
}

LoadInitializer::~LoadInitializer() {
  if (session_.standInFrame && !finished_) session_.standInFrame = nullptr;
}

LoadInitializer* LoadInitializer::loadInitializer() {
  return Session::HasCurrent() ? Session::Current().Find<LoadInitializer>() : nullptr;
}

std::string LoadInitializer::GetStatusText() {
  if (!Session::HasCurrent()) return {};
  Session& session = Session::Current();
  if (!GameServices::LoginCompleted(session)) return "Signing in\u2026";
  if (!CloudSaving::IsInitiallyLoaded(session)) return "Checking the cloud save\u2026";
  const LoadInitializer* loader = session.Find<LoadInitializer>();
  if (loader != nullptr && loader->Progress() >= kReadyProgress) return "Starting\u2026";
  return "Loading\u2026";
}

bool LoadInitializer::MayActivate(float progress, bool loginCompleted, bool initialLoadDone) {
  return progress >= kReadyProgress && loginCompleted && initialLoadDone;
}

float LoadInitializer::LoadingTextOpacity(double t) {
  return static_cast<float>(kBlinkPeak - std::abs(std::fmod(t, double{kBlinkPeriod}) - kBlinkPeak));
}

float LoadInitializer::Progress() const {
  if (finished_) return 1;
  // Exactly the mark once loaded: 0.9f x n / n may fall a hair short of it.
  if (build_.LoadDone()) return kReadyProgress;
  return kReadyProgress * static_cast<float>(build_.StepsDone()) / static_cast<float>(build_.LoadStepCount());
}

void LoadInitializer::Update(float dt) {
  if (finished_ || !Fault().empty()) return;
  time += dt;
  // The platform's answers to the sign-in's cloud check arrive by frames.
  GameServices::Update(session_);
  if (!build_.LoadDone()) {
    build_.RunNext();
    // The main scene goes in below the loading screen, which stays on top.
    if (root_ && root_->Parent()) root_->SetSiblingIndex(static_cast<int>(root_->Parent()->ChildCount()) - 1);
  } else if (MayActivate(Progress(), GameServices::LoginCompleted(session_), CloudSaving::IsInitiallyLoaded(session_))) {
    // The held-back steps (the first contracts, the start sequence) all at
    // once, as a scene's activation is.
    while (build_.RunNext()) {
    }
    if (build_.Done()) Finish();
    return;
  }
  clock_.Advance(dt);
}

void LoadInitializer::Finish() {
  finished_ = true;
  if (root_) session_.scene.DestroyLater(*root_);
  root_ = nullptr;
  loadingText = status = progressFill = nullptr;
  graphic = LoadingGraphic(nullptr);
  // From the next frame the main scene's clock runs.
  session_.standInFrame = nullptr;
}

std::string StartWithLoadingScreen(Session& session) {
  if (std::string fault = PrepareStart(session); !fault.empty()) return fault;
  return ShowLoadingScreen(session);
}

std::string ShowLoadingScreen(Session& session) {
  engine::LayoutResult layout = engine::LoadLayout(session.content, "UI/Loading");
  if (!layout.root) return layout.error;
  engine::Node* root = session.scene.Root().AddChild(std::move(layout.root));
  auto& loader = session.Emplace<LoadInitializer>(session, root);
  // The sign-in starts with the loading screen; the main scene waits for it.
  GameServices::SignInAtStart();
  session.standInFrame = [&loader](float dt) { loader.Update(dt); };
  return {};
}

bool IsLoading(Session& session) {
  const LoadInitializer* loader = session.Find<LoadInitializer>();
  return loader != nullptr && !loader->Finished() && loader->Fault().empty();
}

std::string LoadingFault(Session& session) {
  const LoadInitializer* loader = session.Find<LoadInitializer>();
  return loader ? loader->Fault() : std::string();
}

}  // namespace game
