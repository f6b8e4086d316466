// One frame of a 200-widget screen in the UI system (anchored layout, hit
// tests of three pointers, batching into draw meshes) against a plain walk of
// the same tree that visits every widget and transforms its four corners: the
// least any frame over that tree can do. BM_FrameOverTraversal times both
// alternately in one loop and reports the ratio of their fastest frames.
// Headless: batching builds the meshes a backend would draw.
#include "platform/base/Context.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UI.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

using namespace Anvil;

namespace
{
// A lobby-like screen: a top bar, a 6 x 8 grid of cards (panel sprite, icon, caption, price
// label) and a bottom bar of buttons, anchored to the root: 200 widgets.
struct BenchScreen
{
    ContextScope context;
    UIRoot* root = nullptr;
    std::vector<UIView> views;

    BenchScreen()
    {
        Input::State().SetScreenSize(1080, 1920);
        SceneManager::CreateScene("Bench");
        GameObject& rootGo = GameObject::Create("UI Root");
        root = &rootGo.AddComponent<UIRoot>();
        auto add = [](const char* aName, Transform& aParent, Vector2 aPos) -> GameObject&
        {
            GameObject& go = GameObject::Create(aName, aParent);
            go.GetTransform().SetLocalPosition({aPos.x, aPos.y, 0});
            return go;
        };
        auto sprite =
            [&](const char* aName, Transform& aParent, Vector2 aPos, Vector2 aSize, const char* aSprite)
        {
            GameObject& go = add(aName, aParent, aPos);
            UISprite& s = go.AddComponent<UISprite>();
            s.SetSize(aSize.x, aSize.y);
            s.spriteName = aSprite;
            return &s;
        };
        auto label = [&](const char* aName, Transform& aParent, Vector2 aPos, const char* aText)
        {
            GameObject& go = add(aName, aParent, aPos);
            UILabel& l = go.AddComponent<UILabel>();
            l.SetSize(200, 50);
            l.text = aText;
            l.fontSize = 36;
            return &l;
        };
        Transform& top = root->GetTransform();
        UISprite* bar = sprite("TopBar", top, {0, 800}, {760, 150}, "rounded");
        bar->type = UISprite::Type::Sliced;
        bar->SetAnchor(&rootGo, 0.f, 20.f, 1.f, -170.f, 1.f, -20.f, 1.f, -20.f);
        label("Title", bar->GetTransform(), {0, 0}, "Workbench")->effect = UILabel::Effect::Outline;
        int widgets = 2;
        for (int i = 0; i < 48; ++i)
        {
            const Vector2 pos{-330.f + float(i % 6) * 130.f, 560.f - float(i / 6) * 150.f};
            UISprite* card = sprite("Card", top, pos, {120, 140}, "rounded");
            card->type = UISprite::Type::Sliced;
            card->SetTouchable(true);
            sprite("Icon", card->GetTransform(), {0, 20}, {64, 64}, "icon_saw");
            label("Caption", card->GetTransform(), {0, -30}, "Saw");
            label("Price", card->GetTransform(), {0, -55}, "120")->effect = UILabel::Effect::Shadow;
            widgets += 4;
        }
        while (widgets < 200)
        {
            UISprite* button =
                sprite("Button", top, {-300.f + float(widgets % 4) * 200.f, -820.f}, {180, 100}, "rounded");
            button->type = UISprite::Type::Sliced;
            button->SetTouchable(true);
            button->SetAnchor(&rootGo, 0.f, 40.f + float(widgets % 4) * 200.f, 0.f, 30.f, 0.f,
                              220.f + float(widgets % 4) * 200.f, 0.f, 130.f);
            ++widgets;
        }
        UIFont::Default(); // the glyph texture is baked once, outside the timing
    }

    void Frame()
    {
        UISystem::Layout();
        for (Vector2 p : {Vector2(540, 1500), Vector2(200, 300), Vector2(900, 100)})
            benchmark::DoNotOptimize(UISystem::HitTestScreen(p));
        UISystem::BuildViews(views);
        benchmark::DoNotOptimize(views.data());
    }
};

// The plain walk: every active object, every enabled widget's four world corners.
void PlainWalk(Transform& aNode, std::vector<Vector3>& aOut)
{
    if (!aNode.GetGameObject().ActiveInHierarchy()) return;
    for (const auto& c : aNode.GetGameObject().Components())
        if (auto* w = dynamic_cast<UIWidget*>(c.get()); w && w->IsEnabled())
        {
            Vector3 corners[4];
            w->WorldCorners(corners);
            aOut.insert(aOut.end(), corners, corners + 4);
        }
    for (Transform* child : aNode.Children())
        PlainWalk(*child, aOut);
}

void BM_UIFrame(benchmark::State& aState)
{
    BenchScreen screen;
    screen.Frame();
    for (auto _ : aState)
        screen.Frame();
    aState.counters["quads"] = static_cast<double>(UISystem::LastQuadCount());
}

void BM_PlainTraversal(benchmark::State& aState)
{
    BenchScreen screen;
    std::vector<Vector3> corners;
    for (auto _ : aState)
    {
        corners.clear();
        PlainWalk(screen.root->GetTransform(), corners);
        benchmark::DoNotOptimize(corners.data());
    }
    aState.counters["widgets"] = static_cast<double>(corners.size() / 4);
}

void BM_FrameOverTraversal(benchmark::State& aState)
{
    using Clock = std::chrono::steady_clock;
    BenchScreen screen;
    std::vector<Vector3> corners;
    screen.Frame();
    double fastestFrame = 1e30, fastestWalk = 1e30;
    for (auto _ : aState)
    {
        const auto t0 = Clock::now();
        screen.Frame();
        const auto t1 = Clock::now();
        corners.clear();
        PlainWalk(screen.root->GetTransform(), corners);
        benchmark::DoNotOptimize(corners.data());
        const auto t2 = Clock::now();
        fastestFrame = std::min(fastestFrame, std::chrono::duration<double, std::micro>(t1 - t0).count());
        fastestWalk = std::min(fastestWalk, std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
    aState.counters["frame_us"] = fastestFrame;
    aState.counters["walk_us"] = fastestWalk;
    aState.counters["ratio"] = fastestFrame / fastestWalk;
}
} // namespace

BENCHMARK(BM_UIFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainTraversal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameOverTraversal)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
