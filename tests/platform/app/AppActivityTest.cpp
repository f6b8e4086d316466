// The pause causes from SDL's window and application events, built by hand (no SDL subsystem runs).
#include "platform/app/AppActivity.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

using namespace Anvil;

namespace
{
// SDL reports window changes under one event type and puts the kind of change in window.event, so
// both are set and the rest stays zero.
SDL_Event Window(Uint8 aEvent)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = aEvent;
    return e;
}
// For application notices the type alone says what happened.
SDL_Event App(Uint32 aType)
{
    SDL_Event e{};
    e.type = aType;
    return e;
}
} // namespace

TEST(AppActivity, EachCauseHoldsUntilItsOppositeNotice)
{
    // The steps share one AppActivity, so an expected value depends on the steps before it, and
    // reordering them changes the results. Causes add up: after minimising and losing focus,
    // regaining focus is not enough, and the pause ends with the restore. The last two entries are
    // events that must leave the state as it is.
    struct Step
    {
        SDL_Event event;
        bool paused;
    } const steps[] = {
        {Window(SDL_WINDOWEVENT_FOCUS_LOST), true},   {Window(SDL_WINDOWEVENT_FOCUS_GAINED), false},
        {Window(SDL_WINDOWEVENT_MINIMIZED), true},    {Window(SDL_WINDOWEVENT_FOCUS_LOST), true},
        {Window(SDL_WINDOWEVENT_FOCUS_GAINED), true}, // still minimised
        {Window(SDL_WINDOWEVENT_RESTORED), false},    {Window(SDL_WINDOWEVENT_HIDDEN), true},
        {Window(SDL_WINDOWEVENT_SHOWN), false},       {App(SDL_APP_WILLENTERBACKGROUND), true},
        {App(SDL_APP_DIDENTERBACKGROUND), true},      {App(SDL_APP_WILLENTERFOREGROUND), false},
        {Window(SDL_WINDOWEVENT_MINIMIZED), true},    {Window(SDL_WINDOWEVENT_MAXIMIZED), false},
        {Window(SDL_WINDOWEVENT_MOVED), false},       {App(SDL_MOUSEMOTION), false},
    };
    AppActivity activity;
    EXPECT_FALSE(activity.Paused());
    for (std::size_t i = 0; i < std::size(steps); ++i)
    {
        activity.Handle(steps[i].event);
        EXPECT_EQ(activity.Paused(), steps[i].paused) << "step " << i;
    }
}
