#pragma once
// Saved progress: SaveBox is the persisted record of eleven integers, each
// stored under its own preference key by LoomPrefs; SaveBoxLoader reads one
// from the store and writes one back (and flushes, so a save survives a
// crash). There is no shared copy: every reader loads its own record, and a
// writer loads first, changes the fields it owns and writes the whole record.
//
// A fresh install reads the defaults below. Indices in a record may point
// past lists that have since changed (fewer levels, orders or work objects):
// the code that uses an index checks it against its list, warns and clamps,
// and leaves the stored record as it is.
#include "shell/save/PrefsAttribute.h"

namespace Kiln
{
class SaveBox
{
  public:
    int levelIndex = 0;        // index into the level list of the level to play
    int displayLevelIndex = 1; // level number shown; keeps counting past the level list
    int stepStars = 0;         // perfect steps of the running activity, then its grade
    int activityStars = 0;     // running grade of the current work object's activities
    int stars = 0;             // grade of the last finished work object
    int totalStars = 0;        // sum of work-object grades of the current order
    int finishStars = 0;       // grade of the finished order
    int cashBalance = 0;       // the player's coins
    int orderIndex = -1;       // accepted order in the level's pool; -1: none in progress
    int workObjectIndex = 0;   // current work object of the order level
    int activityIndex = 0;     // current activity of the work object

    template <typename V> static void DeclarePrefs(V& aPrefs)
    {
        aPrefs.Field(PrefsAttribute("levelIndex"), &SaveBox::levelIndex)
            .Field(PrefsAttribute("displayLevelIndex"), &SaveBox::displayLevelIndex)
            .Field(PrefsAttribute("stepStars"), &SaveBox::stepStars)
            .Field(PrefsAttribute("activityStars"), &SaveBox::activityStars)
            .Field(PrefsAttribute("stars"), &SaveBox::stars)
            .Field(PrefsAttribute("totalStars"), &SaveBox::totalStars)
            .Field(PrefsAttribute("finishStars"), &SaveBox::finishStars)
            .Field(PrefsAttribute("cashBalance"), &SaveBox::cashBalance)
            .Field(PrefsAttribute("orderIndex"), &SaveBox::orderIndex)
            // Stored data uses this spelling (lower-case o).
            .Field(PrefsAttribute("workobjectIndex"), &SaveBox::workObjectIndex)
            .Field(PrefsAttribute("activityIndex"), &SaveBox::activityIndex);
    }

    friend bool operator==(const SaveBox&, const SaveBox&) = default;
};

class SaveBoxLoader
{
  public:
    // A new record filled from the store (defaults for absent keys).
    [[nodiscard]] static SaveBox Load();
    // Refreshes aSaveBox from the store; fields whose keys are absent keep their values.
    static SaveBox& Load(SaveBox& aSaveBox);
    // Stores every field and flushes; false when the flush failed (logged by the store).
    static bool Write(const SaveBox& aSaveBox);
};
} // namespace Kiln
