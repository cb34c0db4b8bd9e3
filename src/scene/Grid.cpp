/*
 * Borrows a pooled tile model for one build tile and gives it back on Destroy. If the pool yields
 * no object the reference stays empty, and Show, Hide and Destroy then do nothing.
 */
#include "scene/Grid.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "framework/StringFormat.h"
#include "framework/pool/PoolManager.h"
#include "scene/SceneUtil.h"
#include "scene/TileVO.h"

Grid::Grid(const TileVO& tile, engine::Transform* parent) {
    engine::GameObject* object = PoolManager::GetResourceObject(kModel, kPoolSize).gameObject();
    if (!object) return;
    m_Instance = object->ref();
    // Tile (3, 5) is named "grid [3,5]".
    object->setName(StringFormat::Format("grid [{0},{1}]", tile.position.x, tile.position.y));
    object->transform().SetParent(parent, false);
    object->transform().setPosition(SceneUtil::GetPostion(tile.position, 1));
    object->SetActive(false);
}

Grid::~Grid() {
    Destroy();
}

void Grid::Show() {
    if (engine::GameObject* object = m_Instance.get()) object->SetActive(true);
}

void Grid::Hide() {
    if (engine::GameObject* object = m_Instance.get()) object->SetActive(false);
}

void Grid::Destroy() {
    engine::GameObject* object = m_Instance.get();
    // The reference is dropped before the object is recycled, so the destructor's second call
    // finds nothing and cannot recycle an instance twice.
    m_Instance.reset();
    if (object) PoolManager::Recycle(PoolObject(object));
}
