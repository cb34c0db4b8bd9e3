#pragma once

class RedSpot;

// Told about every change of a badge it is attached to.
class IRedSpotListener {
public:
    virtual ~IRedSpotListener() = default;
    virtual void OnUpdate(RedSpot& spot) = 0;
};
