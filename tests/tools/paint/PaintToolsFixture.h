#pragma once
// The practice paint board on the bench under the tools' camera, its painting activity begun during
// play, with the level's UIManager and a progress bar for the brush to animate.
#include "gameplay/scoring/ProgressBar.h"
#include "gameplay/ui/UIManager.h"
#include "gameplay/workobjects/ActivityController.h"
#include "platform/paint/PaintCanvas.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"
#include "tests/platform/path/PathTestSupport.h"
#include "tests/tools/ToolsFixture.h"
#include "tools/capture/CaptureWriter.h"
#include "tools/paint/BrushTool.h"
#include "ui/buttons/UIButtonTrigger.h"

namespace Kiln::Test
{
class PaintToolsFixture : public ToolsFixture
{
  protected:
    static constexpr const char* PracticeBoard = "Tools/Practice/PaintBoard";

    // The board saves its capture when the painting ends; it is written before the data directory goes.
    void TearDown() override
    {
        CaptureWriter::Flush();
        ToolsFixture::TearDown();
    }

    // Starts the practice board; false when something is missing.
    bool StartBoard()
    {
        ui = &Make<UIManager>("Level UI");
        ui->SetEnabled(false); // its loading overlay is not what these tests look at
        piece = StartPractice(PracticeBoard);
        if (!piece) return false;
        // Made once play has begun: it is built at the next GamePlay, and the brush only switches its
        // animation.
        progress = &Make<ProgressBar>("Progress");
        activity = piece->GetComponentInChildren<ActivityController>();
        tool = dynamic_cast<BrushTool*>(activity->activeTool.Get());
        canvas = piece->GetComponentInChildren<Anvil::PaintCanvas>();
        if (!tool || !canvas) return false;
        tool->OnToolActionEnded.Subscribe([this] { ++ended; });
        RunFrames(2);
        return true;
    }
    // A point on the board's top face, aU and aV from -1 to 1 across it.
    [[nodiscard]] Anvil::Vector3 OnBoard(float aU, float aV) const
    {
        const Anvil::Transform& board = *piece->GetTransform().Find("Board");
        return board.GetPosition() + Anvil::Vector3(aU * 0.5f, 0.04f, aV * 0.34f);
    }
    // Holds the pointer down at aWorld for aSeconds (the press frame, then held frames), then lifts it.
    void Hold(const Anvil::Vector3& aWorld, float aSeconds)
    {
        const int frames = static_cast<int>(aSeconds * 60.f + 0.5f);
        input.Script().Down(OnScreen(aWorld)).Wait(frames).Up();
        RunFrames(frames + 2);
    }
    [[nodiscard]] bool ButtonShown() const
    {
        return tool->continueButton->GetGameObject().ActiveInHierarchy();
    }
    [[nodiscard]] bool PainterOn() const { return tool->painter->GetGameObject().ActiveSelf(); }

    UIManager* ui = nullptr;
    ProgressBar* progress = nullptr;
    Anvil::GameObject* piece = nullptr;
    ActivityController* activity = nullptr;
    BrushTool* tool = nullptr;
    Anvil::PaintCanvas* canvas = nullptr;
    int ended = 0;
};
} // namespace Kiln::Test
