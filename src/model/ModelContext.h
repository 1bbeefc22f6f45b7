#pragma once

#include <functional>

class Bitmap32;
class TEbeneData;
class TEbeneList;
class TMesspunktList;

// What the editing model resolves against: the depth map the "depth under a point" questions
// read, the plane list tool presets take their planes from, the eight measurement points, and
// the plane panel's edit hook. The controller fills it once at start-up and whenever the depth
// map is replaced; the objects it names outlive every model object that reads them.
//
// Written on the user-interface thread only. Painting workers read MesspunktList (through
// TToolData::GetWertFrom) while the user-interface thread waits for them.
struct TModelContext {
    const Bitmap32* Tiefenmap = nullptr;
    TEbeneList* EbeneList = nullptr;
    TMesspunktList* MesspunktList = nullptr;
    // While the plane panel edits a plane, answers that plane (the presets then resolve their
    // plane slots to it so the preview follows the unsaved edit); otherwise nullptr or unset.
    std::function<TEbeneData*()> EditedEbene;
};

// The process-wide context.
TModelContext& ModelContext();
