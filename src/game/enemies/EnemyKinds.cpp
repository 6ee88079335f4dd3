/*
 * Enters the enemy kinds in the component registry, each under a string equal to its class name.
 * The list covers components that ride on an enemy base and others, such as the spider's web, that
 * do not look for one. EnemyObstacle is not among them.
 */
#include "game/enemies/EnemyKinds.h"

#include "engine/Templates.h"
#include "game/enemies/EnemyBee.h"
#include "game/enemies/EnemyBird.h"
#include "game/enemies/EnemyCactus.h"
#include "game/enemies/EnemyCannonBall.h"
#include "game/enemies/EnemyChain.h"
#include "game/enemies/EnemyFallingBlock.h"
#include "game/enemies/EnemyFireball.h"
#include "game/enemies/EnemyFish.h"
#include "game/enemies/EnemyFlyingFish.h"
#include "game/enemies/EnemyFrog.h"
#include "game/enemies/EnemyGhost.h"
#include "game/enemies/EnemyOctopus.h"
#include "game/enemies/EnemySaw.h"
#include "game/enemies/EnemySeaBomb.h"
#include "game/enemies/EnemySpider.h"
#include "game/enemies/EnemyStone.h"

namespace game {

// A new kind needs its header included above and a line here. The string is not checked against
// the type by the compiler, so a slip in it still builds.
void registerEnemyKinds() {
    using eng::ComponentRegistry;
    ComponentRegistry::add<EnemyBee>("EnemyBee");
    ComponentRegistry::add<EnemyBird>("EnemyBird");
    ComponentRegistry::add<EnemyFrog>("EnemyFrog");
    ComponentRegistry::add<EnemyCactus>("EnemyCactus");
    ComponentRegistry::add<EnemySpider>("EnemySpider");
    // Shares EnemySpider.h with the spider, so it has no include of its own.
    ComponentRegistry::add<EnemySpiderWeb>("EnemySpiderWeb");
    ComponentRegistry::add<EnemyFish>("EnemyFish");
    ComponentRegistry::add<EnemyFlyingFish>("EnemyFlyingFish");
    ComponentRegistry::add<EnemySeaBomb>("EnemySeaBomb");
    ComponentRegistry::add<EnemyOctopus>("EnemyOctopus");
    ComponentRegistry::add<EnemyGhost>("EnemyGhost");
    ComponentRegistry::add<EnemyChain>("EnemyChain");
    ComponentRegistry::add<EnemySaw>("EnemySaw");
    ComponentRegistry::add<EnemyFireball>("EnemyFireball");
    ComponentRegistry::add<EnemyFallingBlock>("EnemyFallingBlock");
    ComponentRegistry::add<EnemyCannonBall>("EnemyCannonBall");
    ComponentRegistry::add<EnemyStone>("EnemyStone");
    // Has no header under its own name here; its declaration comes in with one of the headers
    // above.
    ComponentRegistry::add<RemoveBelowLevel>("RemoveBelowLevel");
}

} // namespace game
