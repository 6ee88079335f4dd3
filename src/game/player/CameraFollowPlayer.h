#pragma once
// On the game scene's main camera: one view width on every screen shape,
// horizontal following of the player inside the playable area, and the
// parallax drift of the two background layers under the camera.
#include "engine/Component.h"
#include "engine/Templates.h"

namespace eng {
class DrawPoses;
}

namespace game {

class CameraFollowPlayer : public eng::Component {
public:
    const char* typeName() const override { return "CameraFollowPlayer"; }
    static void describe(eng::Fields<CameraFollowPlayer>& f);

    eng::GameObject* followedObject = nullptr;
    eng::GameObject* background1 = nullptr;  // far layer
    eng::GameObject* background2 = nullptr;  // near layer
    float foregroundSpeed = 0.5f;
    float backgroundSpeed = 0.9f;
    bool followObject = true;
    float moveWhenDistance = 5;
    float screenWidth = 0;
    float lastXPos = 0;
    float aspect = 19.f / 11.f;
    float orthographicSize = 9;

    void onStart() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    // Where the camera stands for x of the followed object.
    float followX(float x) const;
    // Each background layer with the share of the camera's movement it drifts back by
    // (the layers ride on the camera, so that share is what makes them look far away).
    template <class F>
    void eachLayer(F&& f) {
        if (background1) f(background1->transform(), backgroundSpeed);
        if (background2) f(background2->transform(), foregroundSpeed);
    }
    // The draw shows the followed object between two physics steps: the camera
    // and its layers go along for that draw.
    void placeForDraw(eng::DrawPoses& poses);
};

} // namespace game
