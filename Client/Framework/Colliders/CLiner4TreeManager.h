#pragma once
// A linear quadtree over a world rectangle: the rectangle is cut into 4^k
// cells at each level k, and the cells of every level sit in one array in
// Morton (Z) order. Level k starts at cell (4^k - 1) / 3; the children of
// cell e are 4e + 1 to 4e + 4. An object is linked into the smallest cell
// that holds its box, and a walk from the root lists every pair of objects
// whose cells are equal or one is an ancestor of the other, each pair once.
//
// Cell coordinates are computed in float and clamped to the grid, so boxes
// that reach outside the rectangle land in its edge cells, and any finite or
// infinite position is safe. A box with a NaN coordinate is not registered.
// The pair list and the ancestor stack start at BufferSize entries each and
// grow (logged) when a frame needs more.
//
// The nodes are intrusive: a CTreeList lives in the object it carries, and
// unlinks itself when destroyed; cells unlink their nodes when the tree is
// destroyed or initialised again.

#include <memory>
#include <vector>

namespace Client::Framework::Colliders {
class ColliderBase;
}

// ---- List nodes --------------------------------------------------------------
class CList {
public:
    CList() = default;
    virtual ~CList() { unLink(); }
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;

    void add(CList* node);      // unlinks node, then links it directly behind this node
    void insert(CList* node);   // unlinks node, then appends it at the end of this node's list
    bool unLink();              // joins the neighbours; false when there were none
    int size() const;           // this node and every node after it
    int pos() const;            // places before this node (0 without a predecessor)

    CList* getPrev() const { return m_pPrev; }
    CList* getNext() const { return m_pNext; }
    void setPrev(CList* node) { m_pPrev = node; }
    void setNext(CList* node) { m_pNext = node; }

protected:
    CList* m_pPrev = nullptr;
    CList* m_pNext = nullptr;
};

class CCell;

class CTreeList : public CList {
public:
    CCell* m_pCell = nullptr;                                       // the cell it is linked into, or none
    Client::Framework::Colliders::ColliderBase* m_pObject = nullptr;  // what it carries (its owner)

    void registCell(CCell* cell) { m_pCell = cell; }
    void registObjHit(Client::Framework::Colliders::ColliderBase* object) { m_pObject = object; }
    int getCellIndex() const;   // -1 when in no cell
    CTreeList* getNextTree() const { return static_cast<CTreeList*>(m_pNext); }
};

class CCell {
public:
    int m_nIndex = 0;
    CTreeList m_TopTreeList;   // list head; carries no object

    ~CCell() { resetLink(); }
    CTreeList* getFirstObj() { return &m_TopTreeList; }
    bool push(CTreeList* node);      // links node right behind the head (newest first)
    bool onRemove(CTreeList* node);  // unlinks node when it is in this cell; true always
    void resetLink();                // unlinks every node (their cell cleared)
};

// ---- The tree ----------------------------------------------------------------
class CLiner4TreeManager {
public:
    static constexpr unsigned CLINER4TREEMANAGER_MAXLEVEL = 9;   // levels 0 to 8
    static constexpr int BufferSize = 61440;

    CLiner4TreeManager();
    ~CLiner4TreeManager() = default;
    CLiner4TreeManager(const CLiner4TreeManager&) = delete;
    CLiner4TreeManager& operator=(const CLiner4TreeManager&) = delete;

    // False for Level > 8 (the tree keeps no cells); else builds every cell.
    bool init(unsigned Level, float left, float top, float right, float bottom);
    // Links node into the cell of the box; false (nothing linked) for a NaN
    // coordinate, a tree without cells or a cell number out of range.
    bool regist(float left, float top, float right, float bottom, CTreeList* node);
    // The cell number of the box; 2147483647 when it would exceed the cells.
    int getMortonNumber(float left, float top, float right, float bottom) const;
    // The Morton code of the finest cell that holds the point (clamped to the grid).
    unsigned getPointElem(float x, float y) const;
    static unsigned get2DMortonNumber(unsigned x, unsigned y);
    static unsigned bitSeparate32(unsigned n);

    // Lists every candidate pair into m_CheckList; returns checkListCount
    // (twice the number of pairs).
    int calcAllCollisionList();
    void getCollisionList(int Elem);
    void CreateStack(int) {}
    void deleteCell() {}

    int CellCount() const { return m_nCellNum; }
    CCell* Cell(int index) { return index >= 0 && index < m_nCellNum ? &m_ppCellAry[index] : nullptr; }

    // Read by the collision manager after calcAllCollisionList: entries 2i
    // and 2i + 1 form pair i.
    const std::vector<CTreeList*>& CheckList() const { return m_CheckList; }
    int checkListCount = 0;
    int treeStackCount = 0;

private:
    void AppendPair(CTreeList* a, CTreeList* b);
    void PushStack(CTreeList* node);

    std::unique_ptr<CCell[]> m_ppCellAry;
    unsigned m_iPow[CLINER4TREEMANAGER_MAXLEVEL + 1] = {};
    float m_fW = 1, m_fH = 1;
    float m_fLeft = 0, m_fTop = 0;
    float m_fUnit_W = 1, m_fUnit_H = 1;
    int m_nCellNum = 0;
    unsigned m_uiLevel = 0;
    std::vector<CTreeList*> m_CheckList;
    std::vector<CTreeList*> m_TreeStack;
};
