#pragma once
// The enemy kinds, hazards and projectiles that move in their own way on top
// of the common enemy component.
namespace game {

// Registers EnemyBee, EnemyBird, EnemyFrog, EnemyCactus, EnemySpider,
// EnemySpiderWeb, EnemyFish, EnemyFlyingFish, EnemySeaBomb, EnemyOctopus,
// EnemyGhost, EnemyChain, EnemySaw, EnemyFireball, EnemyFallingBlock,
// EnemyCannonBall, EnemyStone and RemoveBelowLevel with the template registry.
void registerEnemyKinds();

} // namespace game
