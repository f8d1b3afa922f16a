#pragma once
// Shape and attribute codes of the circle-collision service. Colliders keep
// them as plain ints, so each set is an unscoped enum inside its own name:
// CollisionConfig::ShapeType::Circle, CollisionConfig::AttributeType::White.

namespace Client::Framework::Colliders {

class CollisionConfig {
public:
    struct ShapeType {
        enum : int { None = 0, Circle = 1, Num = 2 };
    };
    // Rows and columns of the manager's attribute matrix; Num is their count.
    struct AttributeType {
        enum : int { None = 0, White = 1, Black = 2, Robot = 3, Num = 4 };
    };
};

}  // namespace Client::Framework::Colliders
