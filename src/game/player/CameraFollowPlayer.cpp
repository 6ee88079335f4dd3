/*
 * Follows an object's x with the camera, held inside the map bounds, and shifts the background
 * layers by a share of each camera movement. onStart works out the view width and publishes it in
 * GameManager, where the platforms' nearness test and the bullets read it. lateUpdate moves the
 * real transforms and remembers the camera's x in lastXPos; placeForDraw works out the same follow
 * for the drawn poses and leaves lastXPos alone.
 */
#include "game/player/CameraFollowPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/DrawPoses.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/core/GameManager.h"
#include "game/level/GameBackground.h"

namespace game {

void CameraFollowPlayer::describe(eng::Fields<CameraFollowPlayer>& f) {
    f.field("background1", &CameraFollowPlayer::background1)
        .field("background2", &CameraFollowPlayer::background2)
        .field("foregroundSpeed", &CameraFollowPlayer::foregroundSpeed)
        .field("backgroundSpeed", &CameraFollowPlayer::backgroundSpeed)
        .field("followObject", &CameraFollowPlayer::followObject)
        .field("moveWhenDistance", &CameraFollowPlayer::moveWhenDistance)
        .field("aspect", &CameraFollowPlayer::aspect);
}

void CameraFollowPlayer::onStart() {
    eng::Camera* cam = gameObject().getComponent<eng::Camera>();
    if (cam) orthographicSize = cam->orthographicSize();
    if (cam)
        cam->setOrthographic(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize,
                             orthographicSize);
    // An orthographic size of 5 with an aspect of 2 gives a width of 20, so the camera starts at x
    // = 10 with its left edge on 0, the map's lower bound.
    screenWidth = 2 * aspect * orthographicSize;
    GameManager& gm = GameManager::Instance();
    gm.cameraWidth = screenWidth;
    transform().setX(screenWidth / 2);
    gm.mapBoundsMin = 0;
    // Set after the camera has been placed, so the first lateUpdate does not count the move to the
    // start position as scrolling.
    lastXPos = transform().position().x;
    scene().system<eng::DrawPoses>().follow(this, [this](eng::DrawPoses& poses) { placeForDraw(poses); });
}

void CameraFollowPlayer::onDestroy() {
    if (auto* poses = scene().findSystem<eng::DrawPoses>()) poses->unfollow(this);
}

// The bounds apply to the view's edges, not its centre: on a map from 0 to 100 with a width of 20,
// the result stays between 10 and 90.
float CameraFollowPlayer::followX(float x) const {
    const GameManager& gm = GameManager::Instance();
    const float lo = gm.mapBoundsMin + screenWidth / 2;
    const float hi = gm.mapBoundsMax - screenWidth / 2;
    // The lower bound wins: a map narrower than the view keeps its left edge in view.
    return std::max(lo, std::min(x, hi));
}

void CameraFollowPlayer::placeForDraw(eng::DrawPoses& poses) {
    if (!isActiveAndEnabled() || eng::Time::timeScale() == 0 || !followedObject || !followObject) return;
    const float x = transform().position().x;
    const float d = followX(followedObject->transform().position().x) - x;
    // A jump longer than moveWhenDistance is left to lateUpdate, which moves the layers to the
    // camera instead of scrolling them.
    if (d == 0 || std::fabs(d) > moveWhenDistance) return;
    poses.placeX(transform(), x + d);
    eachLayer([&](eng::Transform& layer, float share) { poses.placeX(layer, layer.position().x - d * share); });
}

void CameraFollowPlayer::lateUpdate() {
    if (eng::Time::timeScale() == 0 || !followedObject || !followObject) return;
    const float x = followX(followedObject->transform().position().x);
    transform().setX(x);
    const float d = x - lastXPos;
    // Scrolling: a camera step of 2 moves a layer with share 0.5 back by 1.
    if (std::fabs(d) <= moveWhenDistance)
        eachLayer([&](eng::Transform& layer, float share) { layer.setX(layer.position().x - d * share); });
    else
        eachLayer([&](eng::Transform& layer, float) {
            layer.setX(x);
            // The copies catch up now: this frame already shows the new place's backdrop.
            for (eng::GameObject* copy : layer.gameObject().children())
                if (auto* move = copy->getComponent<BackgroundSpriteMove>()) move->catchUp();
        });
    // Updated after short steps and jumps alike; otherwise the next frame would count this
    // movement again.
    lastXPos = x;
}

} // namespace game
