#pragma once

#include <memory>

#include "entity/build/Furniture.h"

class ProduceVO;
class UIProduceHud;

// A production station in a scene. In a friend's home it carries the accelerate hud, shown while the
// station produces.
class Produce : public Furniture {
public:
    using Furniture::Furniture;

    void Init(std::shared_ptr<IEntityVO> dataVO) override;
    // Shows the hud while producing; nothing without a hud.
    void OnProduce(bool value);

    const std::shared_ptr<UIProduceHud>& hud() const { return m_Hud; }

protected:
    // Ends the station's record (its clock with it) and the hud.
    void OnDestroy() override;

private:
    std::shared_ptr<ProduceVO> m_Produce;
    std::shared_ptr<UIProduceHud> m_Hud;
};
