// The offscreen display through the whole application: a camera's clear colour and a UI root with a
// sprite and a label, read back and written as PNG, decoded again with stb_image (rows top first).
// Skipped only where no OpenGL 3.3 context can be made.
#include "platform/app/SdlDisplay.h"
#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Screen.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/UI.h"
#include "tests/support/LogCapture.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace Anvil;

namespace
{
// Width and height differ, so swapping them would fail the size checks.
constexpr int Width = 120;
constexpr int Height = 200;
const Color Sky{0.1f, 0.2f, 0.6f, 1.f};

struct Image
{
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba; // top row first, as the file stores it

    bool Load(const fs::path& aPath)
    {
        int channels = 0;
        // The final 4 asks for RGBA whatever the file stores, so every pixel takes four bytes;
        // channels receives the file's own count and is not used.
        unsigned char* data = stbi_load(aPath.c_str(), &width, &height, &channels, 4);
        if (!data) return false;
        // Widened to size_t before multiplying, so the byte count is not computed in int. The
        // pixels are copied because stb's buffer is released on the next line.
        rgba.assign(data, data + static_cast<std::size_t>(width) * height * 4);
        stbi_image_free(data);
        return true;
    }
    // aRow counts from the top of the picture.
    Color At(int aX, int aRow) const
    {
        // Four bytes per pixel, row after row: At(2, 2) in a picture 120 wide starts at byte (2 *
        // 120 + 2) * 4 = 968. The caller must stay inside the picture.
        const unsigned char* p = &rgba[(static_cast<std::size_t>(aRow) * width + aX) * 4];
        return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
    }
    std::size_t DistinctColours() const
    {
        std::set<std::uint32_t> seen;
        // Packs each pixel into one integer so that the set can compare it. Alpha is widened
        // first, because 255 << 24 does not fit a signed int.
        for (std::size_t i = 0; i < rgba.size(); i += 4)
            seen.insert(rgba[i] | rgba[i + 1] << 8 | rgba[i + 2] << 16 | std::uint32_t(rgba[i + 3]) << 24);
        return seen.size();
    }
};

// Compares red, green and blue and ignores alpha. The default tolerance is about five of the 255
// steps; Sky needs some, as its red of 0.1 falls between two steps at 25.5.
bool Near(const Color& aA, const Color& aB, float aTolerance = 0.02f)
{
    return std::abs(aA.r - aB.r) <= aTolerance && std::abs(aA.g - aB.g) <= aTolerance &&
           std::abs(aA.b - aB.b) <= aTolerance;
}

std::string Describe(const Color& aC)
{
    return "(" + std::to_string(aC.r) + ", " + std::to_string(aC.g) + ", " + std::to_string(aC.b) + ")";
}

// The static members hold the result of one OpenGL probe for the whole suite, while options, dir
// and framesRun start anew for each test. Tests adjust options first, then call Run, then examine
// the files and framesRun.
class OffscreenApp : public ::testing::Test
{
  protected:
    // Opens a small display once before the first test and closes it again, so that each test's
    // application opens its own.
    static void SetUpTestSuite()
    {
        AppOptions probe;
        probe.mode = AppMode::Offscreen;
        probe.windowWidth = probe.windowHeight = 64;
        SdlDisplay display;
        glAvailable = display.Open(probe, glError);
        display.Close();
    }
    void SetUp() override
    {
        // Skipping returns from SetUp at once, which leaves dir empty; TearDown depends on that.
        if (!glAvailable) GTEST_SKIP() << "no OpenGL 3.3 context can be made here: " << glError;
        // Process id and test name together keep tests running at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("wb-display-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        options.mode = AppMode::Offscreen;
        options.windowWidth = Width;
        options.windowHeight = Height;
        options.frames = 3;
        // Keeps the run's data inside the temporary folder instead of the user's own data folder.
        options.dataDir = (dir / "data").string();
        options.logLevel = Severity::Warning;
        options.screenshot = (dir / "shot.png").string();
    }
    void TearDown() override
    {
        if (!dir.empty()) fs::remove_all(dir);
    }

    // Runs the application with a scene made by aBuild; aEveryFrame runs in the LateUpdate stage.
    int Run(const std::function<void()>& aBuild, const std::function<void(Application&)>& aEveryFrame = {})
    {
        Application app(options);
        app.SetDisplayFactory(&SdlDisplay::Make);
        // Stands in for real scene loading: the requested name is ignored and aBuild fills a new
        // scene. The lambdas capture by reference, which holds because app.Run() finishes before
        // this function returns.
        app.SetSceneLoader(
            [&](Application&, const std::string&)
            {
                SceneManager::CreateScene("Test");
                aBuild();
                return true;
            });
        if (aEveryFrame)
            app.OnInit(
                [&](Application& aApp)
                {
                    FrameLoop::AddStage(FrameStage::LateUpdate, [&](float) { aEveryFrame(aApp); });
                    return true;
                });
        const int code = app.Run();
        // Copied out while app still exists, so tests can read the count after Run has returned.
        framesRun = app.FramesRun();
        return code;
    }

    static void MakeCamera(const Color& aBackground)
    {
        auto& go = GameObject::Create("Main Camera");
        go.GetTransform().SetPosition({0, 1, -10});
        go.AddComponent<Camera>().SetBackgroundColor(aBackground);
    }
    // A UI root with a red sprite in the upper part and a white label just below the middle.
    static void MakeUI()
    {
        // Positions and sizes are in UI units. The tests convert them to rows by taking 1792 units
        // as the full picture height, with the origin in the middle and y pointing up.
        auto& rootGo = GameObject::Create("UI Root");
        UIRoot& root = rootGo.AddComponent<UIRoot>();
        rootGo.AddComponent<UICamera>();
        auto& spriteGo = GameObject::Create("Badge", root.GetTransform());
        spriteGo.GetTransform().SetLocalPosition({0, 500, 0});
        UISprite& sprite = spriteGo.AddComponent<UISprite>();
        sprite.SetSize(600, 400);
        sprite.SetColor(Color::Red());
        auto& labelGo = GameObject::Create("Title", root.GetTransform());
        labelGo.GetTransform().SetLocalPosition({0, -200, 0});
        UILabel& label = labelGo.AddComponent<UILabel>();
        label.SetSize(800, 300);
        label.text = "WORKBENCH";
        label.fontSize = 200;
    }

    static inline bool glAvailable = false;
    static inline std::string glError;
    AppOptions options;
    fs::path dir;
    long long framesRun = 0;
};

TEST_F(OffscreenApp, FrameWithClearColourAndUIIsWrittenUprightAsPNG)
{
    ASSERT_EQ(Run(
                  []
                  {
                      MakeCamera(Sky);
                      MakeUI();
                  }),
              0);
    Image shot;
    ASSERT_TRUE(shot.Load(options.screenshot)) << "cannot decode " << options.screenshot;
    EXPECT_EQ(shot.width, Width);
    EXPECT_EQ(shot.height, Height);
    EXPECT_GT(shot.DistinctColours(), 3u);
    // This pixel and the one near the opposite corner lie outside the UI, so both must show the
    // camera's clear colour.
    EXPECT_TRUE(Near(shot.At(2, 2), Sky)) << Describe(shot.At(2, 2));
    EXPECT_TRUE(Near(shot.At(Width - 3, Height - 3), Sky)) << Describe(shot.At(Width - 3, Height - 3));
    // The sprite sits in the upper part: near the top of the file, as a window shows it.
    const int spriteRow = Height / 2 - int(500.f / 1792.f * Height);
    // 500 units are 55 rows after truncation, so the sprite is looked for at row 100 - 55 = 45.
    // The next check reads the mirrored row 154, which would be red if the file were written
    // upside down.
    EXPECT_TRUE(Near(shot.At(Width / 2, spriteRow), Color::Red())) << Describe(shot.At(Width / 2, spriteRow));
    EXPECT_TRUE(Near(shot.At(Width / 2, Height - 1 - spriteRow), Sky));
    // Without a usable default font only the glyph check is left out; the others apply all the
    // same.
    if (UIFont::Default().Valid())
    {
        // The label's glyphs leave light pixels in the lower part.
        int light = 0;
        // 200 units are 22 rows, so the label's centre is near row 122 and rows 116 to 128 are
        // scanned. Green above 0.8 picks out the white text, since the sprite has none and the sky
        // only 0.2.
        const int labelRow = Height / 2 + int(200.f / 1792.f * Height);
        for (int row = labelRow - 6; row <= labelRow + 6; ++row)
            for (int x = 0; x < Width; ++x)
                light += shot.At(x, row).g > 0.8f;
        EXPECT_GT(light, 5);
    }
}

TEST_F(OffscreenApp, WithoutACameraTheUIIsDrawnOnAClearedScreen)
{
    options.frames = 5;
    ASSERT_EQ(Run(MakeUI), 0);
    Image shot;
    ASSERT_TRUE(shot.Load(options.screenshot));
    // Exact on purpose: Near alone would let a faint remainder in the red channel pass.
    EXPECT_EQ(shot.At(2, 2).r, 0.f);
    EXPECT_TRUE(Near(shot.At(2, 2), Color::Black()));
    const int spriteRow = Height / 2 - int(500.f / 1792.f * Height);
    EXPECT_TRUE(Near(shot.At(Width / 2, spriteRow), Color::Red()));
}

TEST_F(OffscreenApp, NumberedFramesAreWrittenEveryNthFrame)
{
    options.frames = 10;
    options.screenshotEvery = 4;
    // The test does not create this folder; the run has to.
    options.screenshotDir = (dir / "frames").string();
    ASSERT_EQ(Run([] { MakeCamera(Sky); }), 0);
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir / "frames"))
        names.insert(e.path().filename().string());
    // Frames count from 1, so 10 frames at an interval of 4 give 4 and 8. Comparing whole sets
    // also catches an extra file, such as one for the last frame.
    EXPECT_EQ(names, (std::set<std::string>{"frame_000004.png", "frame_000008.png"}));
    Image frame;
    ASSERT_TRUE(frame.Load(dir / "frames" / "frame_000008.png"));
    EXPECT_TRUE(Near(frame.At(Width / 2, Height / 2), Sky));
}

TEST_F(OffscreenApp, ResizingTheWindowResizesTheScreenAndTheInput)
{
    options.frames = 6;
    // Starting at 0 makes the checks fail if frame 5 never comes.
    int screenAfter = 0, inputAfter = 0;
    ASSERT_EQ(Run([] { MakeCamera(Sky); },
                  [&](Application&)
                  {
                      // The resize is requested in frame 2 and read in frame 5, which leaves
                      // frames in between for the window event to be handled.
                      if (Time::FrameCount() == 2) SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 150, 240);
                      if (Time::FrameCount() == 5)
                      {
                          // Puts both sizes into one number, 150 by 240 becoming 1500240; this is
                          // unambiguous while the height stays below 10000.
                          screenAfter = Screen::Width() * 10000 + Screen::Height();
                          inputAfter = Input::ScreenWidth() * 10000 + Input::ScreenHeight();
                      }
                  }),
              0);
    EXPECT_EQ(screenAfter, 150 * 10000 + 240);
    EXPECT_EQ(inputAfter, 150 * 10000 + 240);
    Image shot;
    ASSERT_TRUE(shot.Load(options.screenshot));
    EXPECT_EQ(shot.width, 150);
    EXPECT_EQ(shot.height, 240);
}

TEST_F(OffscreenApp, ClosingTheWindowEndsTheRunCleanly)
{
    options.frames = 100;
    ASSERT_EQ(Run([] { MakeCamera(Sky); },
                  [](Application&)
                  {
                      // Acts in one frame only, so a single close event is sent.
                      if (Time::FrameCount() != 4) return;
                      SDL_Event e{};
                      e.type = SDL_WINDOWEVENT;
                      e.window.event = SDL_WINDOWEVENT_CLOSE;
                      // The event must carry the id of the window it is meant for; the window is
                      // found through the GL context current on this thread.
                      e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
                      // SDL copies the event into its queue, so the local variable may go out of
                      // scope.
                      SDL_PushEvent(&e);
                  }),
              0);
    // Well below the 100 frames allowed, so it was the close event that ended the run, with a few
    // frames of slack for it to arrive.
    EXPECT_LT(framesRun, 10);
    EXPECT_TRUE(fs::exists(options.screenshot));          // the last frame is still written on the way out
    EXPECT_STREQ(RenderBackend::Active().Name(), "null"); // the GL backend left with the display
}

TEST_F(OffscreenApp, AnUnwritableScreenshotIsAnErrorExit)
{
    // The temporary stream is closed at the end of this statement, leaving a regular file. A path
    // below it can never be opened for writing, whatever the user's permissions.
    std::ofstream(dir / "file") << "x";
    options.screenshot = (dir / "file" / "shot.png").string();
    // Created before Run so that it is in place when the error is logged.
    Anvil::Test::LogCapture log;
    EXPECT_EQ(Run([] { MakeCamera(Sky); }), 1);
    // Exactly one error may name the file, so the failure must be neither silent nor reported
    // twice.
    EXPECT_EQ(log.Count(Severity::Error, "shot.png"), 1) << log.Dump();
}
} // namespace
