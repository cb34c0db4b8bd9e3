#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "framework/Args.h"
#include "scene/DirectionState.h"

// A minimap marker on its icon object: it belongs to one entity by uuid, keeps its orientation each frame,
// and shows or hides its object in answer to "minimap_icon_visible" (all kinds) and "minimap_icon_refresh"
// (the kinds that override RegisterMsg). It listens from its first run (even while its object is hidden,
// since it shows the object again) until it is destroyed or dropped.
class MiniMapGeneral : public engine::Component {
public:
    ~MiniMapGeneral() override;

    int64_t uuid = 0;
    // The owning entity's table id (resources only).
    int id = 0;
    DirectionState state = DirectionState::Freedom;
    DirectionState directionState = DirectionState::Freedom;

    virtual int m_type() const { return 0; }
    virtual void RegisterMsg();
    virtual void RefreshIcon(const Args& args) { (void)args; }
    void CheckVisible(const Args& args);
    void RefreshMiniMapIcon(const Args& args);
    void SetVisible(int64_t msgUuid, bool visible, int type);
    // Leaves its object for good at once: it stops listening now and goes at the end of the frame.
    void Drop();

protected:
    void Awake() override { RegisterMsg(); }
    void LateUpdate() override;
    void OnDestroy() override { UnregisterMsg(); }

    void RegisterRefresh();
    // The first steps of a refresh: two entries, and entry 0 this marker's uuid.
    bool IsRefreshForMe(const Args& args) const;
    // A refresh for this marker shows its object for one life value (0 alive, 1 dead) and hides it for the
    // others of 0, 1 and 2.
    void ShowForLife(const Args& args, int shownLife);

private:
    void UnregisterMsg();

    bool m_VisibleRegistered = false;
    bool m_RefreshRegistered = false;
};
