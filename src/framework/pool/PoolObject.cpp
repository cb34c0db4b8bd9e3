#include "framework/pool/PoolObject.h"

PoolObject::PoolObject(engine::Object* object) {
    if (!object) return;
    engine_ = engine::Ref<engine::Object>(object);
    // The life block outlives the object and is held by engine_, so the key is never reused meanwhile.
    key_ = object->life().get();
}
