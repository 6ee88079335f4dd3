#pragma once
// The spider: climbs its web up to 0.75 camera half-heights and lets itself
// down again, pausing `delay` seconds at the bottom. With one life (or none)
// left it lets go: the web goes, the climb stops and it drops. A spider with
// fewer than two lives therefore never climbs, and one made with a single life
// drops at once, in view or not.
#include "engine/Component.h"
#include "engine/Templates.h"
#include "engine/Tween.h"

namespace game {

class EnemyControllerBase;

class EnemySpider : public eng::Component {
public:
    const char* typeName() const override { return "EnemySpider"; }
    static void describe(eng::Fields<EnemySpider>& f);

    float delay = 3;                    // pause at the bottom before each climb after the first
    eng::GameObject* spiderWeb = nullptr;
    float time = 2;                     // seconds per climb or descent, drawn from 2..3 at start
    float initY = 0, moveTo = 0, delayInit = 0;
    bool started = false, disabledWeb = false;

    void moveUp();
    void moveDown();

    void onStart() override;
    void update() override;

private:
    EnemyControllerBase* base_ = nullptr;
    eng::TweenHandle tween_;
};

// The spider's web: destroying it costs the spider a life. A player bullet
// that touches it tears it (and is used up).
class EnemySpiderWeb : public eng::Component {
public:
    const char* typeName() const override { return "EnemySpiderWeb"; }
    static void describe(eng::Fields<EnemySpiderWeb>& f);

    eng::GameObject* mainSpider = nullptr;

    void onTriggerEnter(eng::Collider2D& other) override;
    void onDestroy() override;
};

} // namespace game
