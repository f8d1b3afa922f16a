/*
 * Sorts boxes into quadtree cells and lists the pairs that might touch. init builds the cells,
 * regist turns a box into a cell number through Morton codes and links its node there, and
 * calcAllCollisionList walks the cells depth first with the ancestors' objects on a shared stack.
 * Nodes stay linked between walks, so only moved boxes need registering again.
 */
#include "Client/Framework/Colliders/CLiner4TreeManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"

// ---- CList -------------------------------------------------------------------
void CList::add(CList* node) {
    if (!node || node == this) return;
    // Unlinking first keeps a node out of two lists at once. With head, A, B, add(B) on the head
    // first leaves head, A and then gives head, B, A.
    node->unLink();
    node->m_pPrev = this;
    node->m_pNext = m_pNext;
    if (m_pNext) m_pNext->m_pPrev = node;
    m_pNext = node;
}

void CList::insert(CList* node) {
    if (!node || node == this) return;
    node->unLink();
    // The search for the end must follow the unlinking: if node was the tail, last would otherwise
    // be node itself, and add would return without linking it.
    CList* last = this;
    while (last->m_pNext) last = last->m_pNext;
    last->add(node);
}

bool CList::unLink() {
    const bool linked = m_pPrev || m_pNext;
    if (m_pPrev) m_pPrev->m_pNext = m_pNext;
    if (m_pNext) m_pNext->m_pPrev = m_pPrev;
    m_pPrev = nullptr;
    m_pNext = nullptr;
    return linked;
}

int CList::size() const {
    int n = 0;
    for (const CList* p = this; p; p = p->m_pNext) ++n;
    return n;
}

int CList::pos() const {
    int n = 0;
    for (const CList* p = m_pPrev; p; p = p->m_pPrev) ++n;
    return n;
}

// ---- CTreeList, CCell --------------------------------------------------------
int CTreeList::getCellIndex() const { return m_pCell ? m_pCell->m_nIndex : -1; }

// Leaves the node's cell pointer alone; regist sets it before calling, and getCellIndex and
// onRemove rely on it.
bool CCell::push(CTreeList* node) {
    if (!node) return false;
    m_TopTreeList.add(node);
    return true;
}

bool CCell::onRemove(CTreeList* node) {
    if (node && node->getCellIndex() == m_nIndex) node->unLink();
    return true;
}

void CCell::resetLink() {
    while (CTreeList* node = m_TopTreeList.getNextTree()) {
        node->unLink();
        node->registCell(nullptr);
    }
}

// ---- CLiner4TreeManager ------------------------------------------------------
CLiner4TreeManager::CLiner4TreeManager() : m_CheckList(BufferSize), m_TreeStack(BufferSize) {
    // Powers of 4 up to 4^9, one more than the deepest level, because init needs 4^(Level + 1).
    m_iPow[0] = 1;
    for (unsigned i = 1; i <= CLINER4TREEMANAGER_MAXLEVEL; ++i) m_iPow[i] = m_iPow[i - 1] * 4;
}

bool CLiner4TreeManager::init(unsigned Level, float left, float top, float right, float bottom) {
    if (Level >= CLINER4TREEMANAGER_MAXLEVEL) return false;
    // Nodes of the old cells are unlinked before those cells go.
    m_ppCellAry.reset();
    // The sum 1 + 4 + ... + 4^Level in closed form: Level 2 gives (64 - 1) / 3 = 21 cells, that is
    // 1 + 4 + 16.
    m_nCellNum = static_cast<int>((m_iPow[Level + 1] - 1) / 3);
    m_ppCellAry = std::make_unique<CCell[]>(static_cast<std::size_t>(m_nCellNum));
    for (int i = 0; i < m_nCellNum; ++i) m_ppCellAry[i].m_nIndex = i;
    m_fLeft = left;
    m_fTop = top;
    m_fW = right - left;
    m_fH = bottom - top;
    m_fUnit_W = m_fW / static_cast<float>(1u << Level);
    m_fUnit_H = m_fH / static_cast<float>(1u << Level);
    m_uiLevel = Level;
    return true;
}

bool CLiner4TreeManager::regist(float left, float top, float right, float bottom, CTreeList* node) {
    if (!node || !m_ppCellAry) return false;
    if (std::isnan(left) || std::isnan(top) || std::isnan(right) || std::isnan(bottom)) return false;
    const int elem = getMortonNumber(left, top, right, bottom);
    if (elem < 0 || elem >= m_nCellNum) return false;
    node->registCell(&m_ppCellAry[elem]);
    return m_ppCellAry[elem].push(node);
}

// Each bit pair of a Morton code picks a quadrant at one level, so the highest pair in which the
// two corners differ tells how far up their common cell lies. At level 3, corners 5 and 7 differ
// only in the lowest pair: shift is 1, and 7 >> 2 = 1 plus the level-2 start 5 gives cell 6.
// Corners 3 and 12 give shift 2 and cell 0 + 1 = 1.
int CLiner4TreeManager::getMortonNumber(float left, float top, float right, float bottom) const {
    const unsigned a = getPointElem(left, top);
    const unsigned b = getPointElem(right, bottom);
    const unsigned d = a ^ b;
    // A box inside one finest cell goes to that cell's parent: s starts at 1.
    unsigned shift = 1;
    for (unsigned k = 1; k <= m_uiLevel; ++k) {
        if (((d >> (2 * (k - 1))) & 3u) != 0) shift = k;
    }
    // At level 0 shift is still 1, and std::min keeps the unsigned subtraction from wrapping; the
    // box then lands in cell 0.
    const long long number =
        static_cast<long long>(b >> (2 * shift)) + (static_cast<long long>(m_iPow[m_uiLevel - std::min(shift, m_uiLevel)]) - 1) / 3;
    return number > m_nCellNum ? 2147483647 : static_cast<int>(number);
}

unsigned CLiner4TreeManager::getPointElem(float x, float y) const {
    // In float and clamped before the conversion: points outside the world
    // fall into its edge cells, and huge values can't overflow.
    const float last = static_cast<float>((1u << m_uiLevel) - 1);
    auto cellOf = [last](float offset, float unit) {
        const float c = std::floor(offset / unit);
        if (!(c >= 0.0f)) return 0u;   // negative or NaN
        return static_cast<unsigned>(std::min(c, last));
    };
    return get2DMortonNumber(cellOf(x - m_fLeft, m_fUnit_W), cellOf(y - m_fTop, m_fUnit_H));
}

// x takes the even bits and y the odd ones: (3, 1) becomes 5 | 2 = 7. Level 8 has coordinates up
// to 255, so the 8-bit masks lose nothing.
unsigned CLiner4TreeManager::get2DMortonNumber(unsigned x, unsigned y) {
    return bitSeparate32(x & 0xFFu) | (bitSeparate32(y & 0xFFu) << 1);
}

// Spreads the low 8 bits so that a zero follows each one, halving the group size at each step:
// 0xFF becomes 0x00FF, 0x0F0F, 0x3333, then 0x5555.
unsigned CLiner4TreeManager::bitSeparate32(unsigned n) {
    n = (n | (n << 8)) & 0x00FF00FFu;
    n = (n | (n << 4)) & 0x0F0F0F0Fu;
    n = (n | (n << 2)) & 0x33333333u;
    return (n | (n << 1)) & 0x55555555u;
}

int CLiner4TreeManager::calcAllCollisionList() {
    // Only the counts are reset; the vectors keep their grown size, and entries at or beyond
    // checkListCount are stale.
    checkListCount = 0;
    treeStackCount = 0;
    if (m_ppCellAry) getCollisionList(0);
    return checkListCount;
}

void CLiner4TreeManager::AppendPair(CTreeList* a, CTreeList* b) {
    if (static_cast<std::size_t>(checkListCount) + 2 > m_CheckList.size()) {
        m_CheckList.resize(m_CheckList.size() * 2);
        Engine::Log::Warning("CLiner4TreeManager: more pairs than the pair list held; grown to " +
                             std::to_string(m_CheckList.size() / 2) + " pairs");
    }
    m_CheckList[static_cast<std::size_t>(checkListCount++)] = a;
    m_CheckList[static_cast<std::size_t>(checkListCount++)] = b;
}

void CLiner4TreeManager::PushStack(CTreeList* node) {
    if (static_cast<std::size_t>(treeStackCount) + 1 > m_TreeStack.size()) {
        m_TreeStack.resize(m_TreeStack.size() * 2);
        Engine::Log::Warning("CLiner4TreeManager: the ancestor stack was full; grown to " +
                             std::to_string(m_TreeStack.size()) + " entries");
    }
    m_TreeStack[static_cast<std::size_t>(treeStackCount++)] = node;
}

// Pairs the cell's objects with each other, then with the ancestors' objects on the stack. If the
// root holds A, B and cell 1 holds C, the list is (A, B), (C, A), (C, B). Objects in sibling cells
// are never paired.
void CLiner4TreeManager::getCollisionList(int Elem) {
    CTreeList* first = m_ppCellAry[Elem].getFirstObj()->getNextTree();
    for (CTreeList* p = first; p; p = p->getNextTree()) {
        for (CTreeList* q = p->getNextTree(); q; q = q->getNextTree()) AppendPair(p, q);
        for (int s = 0; s < treeStackCount; ++s) AppendPair(p, m_TreeStack[static_cast<std::size_t>(s)]);
    }
    bool pushed = false;
    int objNum = 0;
    for (int i = 0; i < 4; ++i) {
        const int child = Elem * 4 + 1 + i;
        if (child >= m_nCellNum) continue;
        // Pushed once, before the first existing child, and after this cell's own pairs are
        // listed, so no object meets itself. Finest cells have no children and push nothing.
        if (!pushed) {
            for (CTreeList* p = first; p; p = p->getNextTree()) {
                PushStack(p);
                ++objNum;
            }
            pushed = true;
        }
        getCollisionList(child);
    }
    // Pops exactly what this cell pushed, so the next sibling sees only its own ancestors.
    treeStackCount -= objNum;
}
