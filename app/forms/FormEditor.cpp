#include "forms/FormEditor.h"

#include "graphics/BitmapObject.h"
#include "graphics/FilledFormObject.h"
#include "graphics/FormDC.h"
#include "graphics/GraGroupObject.h"
#include "graphics/Rounding.h"

#include <algorithm>
#include <cmath>

namespace zor::forms {

using graphics::CGraObject;
using graphics::kGraFocus;
using graphics::kGraSelected;

namespace {

bool IsSizable(int type)
{
    return type == graphics::kGraRectangle || type == graphics::kGraEllipse || type == graphics::kGraBitmap;
}

struct Extent
{
    int minx, maxx, miny, maxy;
};

// The object's bounding rectangle as drawn at its scale, by its extremes.
Extent ScaledExtent(const CGraObject& o)
{
    const graphics::WinRect r = o.GetScaledRect(o.GetBoundRect());
    return {std::min(r.left, r.right), std::max(r.left, r.right), std::min(r.top, r.bottom), std::max(r.top, r.bottom)};
}

void ClearFlag(CGraObject& o, unsigned flag)
{
    o.SetState(o.GetState() & ~flag);
}

void SetFlag(CGraObject& o, unsigned flag)
{
    o.SetState(o.GetState() | flag);
}

}  // namespace

int CFormEditor::SelectedCount() const
{
    int n = 0;
    for (int i = 0; i < m_form.Count(); ++i)
        n += m_form.At(i)->IsSelected() ? 1 : 0;
    return n;
}

bool CFormEditor::AllSelectedOfType(int type) const
{
    bool any = false;
    for (int i = 0; i < m_form.Count(); ++i) {
        const CGraObject* o = m_form.At(i);
        if (!o->IsSelected())
            continue;
        if (o->GetType() != type)
            return false;
        any = true;
    }
    return any;
}

bool CFormEditor::CanSameSize() const
{
    const CGraObject* f = FocusObject();
    if (!f || !IsSizable(f->GetType()) || SelectedCount() < 2)
        return false;
    for (int i = 0; i < m_form.Count(); ++i) {
        const CGraObject* o = m_form.At(i);
        if (o->IsSelected() && !IsSizable(o->GetType()) && o->GetType() != graphics::kGraGroup)
            return false;
    }
    return true;
}

bool CFormEditor::CanSameLength() const
{
    const CGraObject* f = FocusObject();
    return f && f->GetType() == graphics::kGraLine && SelectedCount() > 1 && AllSelectedOfType(graphics::kGraLine);
}

void CFormEditor::SetFocusToNewestSel()
{
    for (int i = m_form.Count() - 1; i >= 0; --i) {
        if (m_form.At(i)->IsSelected()) {
            SetFlag(*m_form.At(i), kGraFocus);
            m_form.SetFocus(i);
            return;
        }
    }
    m_form.SetFocus(-1);
}

void CFormEditor::DeselectAll()
{
    for (int i = 0; i < m_form.Count(); ++i)
        ClearFlag(*m_form.At(i), kGraSelected | kGraFocus);
    m_form.SetFocus(-1);
}

void CFormEditor::SelectAll()
{
    for (int i = 0; i < m_form.Count(); ++i)
        SetFlag(*m_form.At(i), kGraSelected);
    if (!FocusObject() && m_form.Count() > 0) {
        m_form.SetFocus(m_form.Count() - 1);
        SetFlag(*m_form.At(m_form.Count() - 1), kGraFocus);
    }
}

void CFormEditor::DeleteSelection()
{
    changing();
    for (int i = m_form.Count() - 1; i >= 0; --i) {
        if (m_form.At(i)->IsSelected())
            m_form.Take(i);
    }
    m_form.SetFocus(-1);
}

void CFormEditor::Copy()
{
    m_clipboard.clear();
    for (int i = 0; i < m_form.Count(); ++i) {
        if (m_form.At(i)->IsSelected())
            m_clipboard.push_back(m_form.At(i)->CreateCopy());
    }
}

void CFormEditor::Cut()
{
    Copy();
    DeleteSelection();
}

void CFormEditor::Paste(QPoint shift)
{
    changing();
    const int before = m_form.Count();
    if (!m_clipboard.empty()) {
        for (int i = 0; i < before; ++i)
            ClearFlag(*m_form.At(i), kGraSelected | kGraFocus);
    }
    const double scale = before > 0 ? m_form.At(0)->GetScaleFactor() : 1.0;
    int newFocus = -1;
    for (const auto& source : m_clipboard) {
        std::unique_ptr<CGraObject> c = source->CreateCopy();
        c->SetScaleFactor(scale);
        if (!shift.isNull()) {
            for (int i = before - 1; i >= 0;) {
                if (m_form.At(i)->GetRect() == c->GetRect()) {
                    c->MoveObject(shift);
                    i = before - 1;
                } else {
                    --i;
                }
            }
        }
        const bool focus = c->GetState() & kGraFocus;
        m_form.Append(std::move(c));
        if (focus)
            newFocus = m_form.Count() - 1;
    }
    m_form.SetFocus(newFocus);
}

void CFormEditor::AlignTo(Align how)
{
    CGraObject* ref = FocusObject();
    if (!ref)
        return;
    const Extent R = ScaledExtent(*ref);
    changing();
    for (int i = 0; i < m_form.Count(); ++i) {
        CGraObject* o = m_form.At(i);
        if (o == ref || !o->IsSelected())
            continue;
        const Extent r = ScaledExtent(*o);
        int dx = 0;
        int dy = 0;
        switch (how) {
        case Align::Left: dx = R.minx - r.minx; break;
        case Align::HorzCentre: dx = (R.maxx + R.minx - r.maxx - r.minx) / 2; break;
        case Align::Right: dx = R.maxx - r.maxx; break;
        case Align::Top: dy = R.maxy - r.maxy; break;
        case Align::VertCentre: dy = (R.miny + R.maxy - r.miny - r.maxy) / 2; break;
        case Align::Bottom: dy = R.miny - r.miny; break;
        }
        o->MoveObject(o->GetOriginalPoint(QPoint(dx, dy)));
    }
}

bool CFormEditor::CentreOnPage(bool horizontally, bool vertically)
{
    graphics::WinRect u;
    for (int i = 0; i < m_form.Count(); ++i) {
        const CGraObject* o = m_form.At(i);
        if (o->IsSelected())
            u = graphics::WinRect::Union(u, o->GetRect().Inflated(1, 1).Normalized());
    }
    const QSize page = m_form.PageSize();
    const int dx = horizontally ? page.width() / 2 - (u.left + u.right) / 2 : 0;
    const int dy = vertically ? -page.height() / 2 - (u.top + u.bottom) / 2 : 0;
    if (dx == 0 && dy == 0)
        return false;
    changing();
    for (int i = 0; i < m_form.Count(); ++i) {
        if (m_form.At(i)->IsSelected())
            m_form.At(i)->MoveObject(QPoint(dx, dy));
    }
    return true;
}

void CFormEditor::SameSize(SizeOf what)
{
    auto* ref = dynamic_cast<graphics::CGraFormObject*>(FocusObject());
    if (!ref || !IsSizable(ref->GetType()))
        return;
    changing();
    const int w = ref->GetWidth();
    const int h = ref->GetHeight();
    for (int i = 0; i < m_form.Count(); ++i) {
        CGraObject* o = m_form.At(i);
        if (o == ref || !o->IsSelected() || !IsSizable(o->GetType()))
            continue;
        auto* f = static_cast<graphics::CGraFormObject*>(o);
        f->SetSize(what == SizeOf::Height ? f->GetWidth() : w, what == SizeOf::Width ? f->GetHeight() : h);
        if (auto* filled = dynamic_cast<graphics::CFilledFormObject*>(f)) {
            filled->SetEqualSize(f->GetWidth() == f->GetHeight() ? 1 : 0);
        } else if (auto* bitmap = dynamic_cast<graphics::CBitmapObject*>(f)) {
            const bool keepsRatio =
                f->GetHeight() != 0 && graphics::Round(double(f->GetWidth()) / f->GetHeight() * 1000) ==
                                           graphics::Round(bitmap->GetImageSizeRatio() * 1000);
            bitmap->SetFixRatio(keepsRatio ? 1 : 0);
        }
        f->CalcBoundingRect();
    }
}

void CFormEditor::SameLength()
{
    const CGraObject* ref = FocusObject();
    if (!ref || ref->GetType() != graphics::kGraLine)
        return;
    changing();
    const graphics::WinRect R = ref->GetRect();
    const double lx = 0.01 * (R.right - R.left);
    const double ly = 0.01 * (R.bottom - R.top);
    const double length = std::sqrt(lx * lx + ly * ly);
    for (int i = 0; i < m_form.Count(); ++i) {
        CGraObject* o = m_form.At(i);
        if (o == ref || !o->IsSelected() || o->GetType() != graphics::kGraLine)
            continue;
        graphics::WinRect r = o->GetRect();
        const int x = o->GetXCoord();
        const int y = o->GetYCoord();
        const double a = std::atan2(-0.01 * (r.bottom - r.top), 0.01 * (r.right - r.left));
        r.right = r.left + int(length * std::cos(a) * 100 + 0.5);
        r.bottom = r.top - int(length * std::sin(a) * 100 + 0.5);
        o->SetRect(r);
        o->SetCoord(x, y);
    }
}

void CFormEditor::EqualSpacing(bool vertical)
{
    struct Item
    {
        CGraObject* object;
        int centre;
    };
    std::vector<Item> items;
    const QSize page = m_form.PageSize();
    int lo = vertical ? page.height() : page.width();
    int hi = 0;
    for (int i = 0; i < m_form.Count(); ++i) {
        CGraObject* o = m_form.At(i);
        if (!o->IsSelected())
            continue;
        const graphics::WinRect r = o->GetRect();
        const int c = vertical ? (r.top + r.bottom) / -2 : (r.left + r.right) / 2;
        lo = std::min(lo, c);
        hi = std::max(hi, c);
        items.push_back({o, c});
    }
    const int n = int(items.size());
    if (n <= 2)
        return;
    const double step = double(hi - lo) / (n - 1);
    // Odd-even transposition: equal centres keep their order.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int start = 0; start < 2; ++start) {
            for (int i = start; i + 1 < n; i += 2) {
                if (items[size_t(i)].centre > items[size_t(i + 1)].centre) {
                    std::swap(items[size_t(i)], items[size_t(i + 1)]);
                    swapped = true;
                }
            }
        }
    }
    changing();
    for (int i = 1; i < n - 1; ++i) {
        CGraObject* o = items[size_t(i)].object;
        const int target = lo + int(i * step + 0.5);
        if (vertical) {
            const graphics::WinRect r = o->GetRect();
            o->MoveObject(QPoint(0, -target - (r.top + r.bottom) / 2));
        } else {
            o->MoveObject(QPoint(target - items[size_t(i)].centre, 0));
        }
    }
}

void CFormEditor::reorder(const std::vector<int>& order)
{
    const int focus = m_form.Focus();
    std::vector<std::unique_ptr<CGraObject>> all(size_t(m_form.Count()));
    for (int i = m_form.Count() - 1; i >= 0; --i)
        all[size_t(i)] = m_form.Take(i);
    int newFocus = -1;
    for (int k = 0; k < int(order.size()); ++k) {
        if (order[size_t(k)] == focus)
            newFocus = k;
        m_form.Append(std::move(all[size_t(order[size_t(k)])]));
    }
    m_form.SetFocus(newFocus);
}

void CFormEditor::ToFront()
{
    selectionToEnd(true);
}

void CFormEditor::ToBack()
{
    selectionToEnd(false);
}

void CFormEditor::selectionToEnd(bool front)
{
    if (!FocusObject())
        return;
    changing();
    // Two passes keep the order within the selected and within the other objects.
    std::vector<int> order;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < m_form.Count(); ++i) {
            if (m_form.At(i)->IsSelected() == (front ? pass == 1 : pass == 0))
                order.push_back(i);
        }
    }
    reorder(order);
}

void CFormEditor::Forward()
{
    const int f = m_form.Focus();
    if (f < 0 || f >= m_form.Count() - 1)
        return;
    changing();
    std::vector<int> order;
    for (int i = 0; i < m_form.Count(); ++i)
        order.push_back(i == f ? f + 1 : i == f + 1 ? f : i);
    reorder(order);
}

void CFormEditor::Backward()
{
    const int f = m_form.Focus();
    if (f <= 0 || f >= m_form.Count())
        return;
    changing();
    std::vector<int> order;
    for (int i = 0; i < m_form.Count(); ++i)
        order.push_back(i == f ? f - 1 : i == f - 1 ? f : i);
    reorder(order);
}

bool CFormEditor::ApplySequence(const std::vector<SequenceRow>& rows)
{
    const int n = m_form.Count();
    if (int(rows.size()) != n)
        return false;
    std::vector<int> order;  // current index of the object for each new index
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        int index = -1;
        for (int i = 0; i < n && index < 0; ++i)
            index = m_form.At(i) == row->object ? i : -1;
        if (index < 0 || std::find(order.begin(), order.end(), index) != order.end())
            return false;
        order.push_back(index);
    }
    changing();
    reorder(order);
    int focus = -1;
    for (int k = 0; k < n; ++k) {
        CGraObject* o = m_form.At(k);
        const bool hasFocus = o->GetState() & kGraFocus;
        if (rows[size_t(n - 1 - k)].selected) {
            SetFlag(*o, kGraSelected);
            if (hasFocus)
                focus = k;
        } else {
            ClearFlag(*o, kGraSelected | kGraFocus);
        }
    }
    m_form.SetFocus(focus);
    if (focus < 0)
        SetFocusToNewestSel();
    return true;
}

void CFormEditor::Group()
{
    if (SelectedCount() < 2)
        return;
    changing();
    auto group = std::make_unique<graphics::CGraGroupObject>();
    std::vector<int> picked;
    for (int i = 0; i < m_form.Count(); ++i) {
        if (m_form.At(i)->IsSelected())
            picked.push_back(i);
    }
    std::vector<std::unique_ptr<CGraObject>> members(picked.size());
    for (int k = int(picked.size()) - 1; k >= 0; --k)
        members[size_t(k)] = m_form.Take(picked[size_t(k)]);
    for (auto& m : members) {
        ClearFlag(*m, kGraFocus);
        group->Add(std::move(m));
    }
    group->SetScaleFactor(group->GetAt(0)->GetScaleFactor());
    group->SetState(kGraSelected | kGraFocus);
    group->CalcWholeRect();
    m_form.Append(std::move(group));
    m_form.SetFocus(m_form.Count() - 1);
}

void CFormEditor::Ungroup(graphics::CFormDC& dc)
{
    const int start = m_form.Count();
    std::vector<int> groups;
    for (int i = 0; i < start; ++i) {
        if (m_form.At(i)->IsSelected() && m_form.At(i)->GetType() == graphics::kGraGroup)
            groups.push_back(i);
    }
    if (groups.empty())
        return;
    changing();
    for (int g : groups) {
        auto* group = static_cast<graphics::CGraGroupObject*>(m_form.At(g));
        const bool focus = group->GetState() & kGraFocus;
        group->CalcXForm();
        for (int k = 0; k < group->GetSize(); ++k) {
            // The copy stands for the member; the group goes with its originals.
            std::unique_ptr<CGraObject> member = group->GetAt(k)->CreateCopy();
            member->SetScaleFactor(group->GetScaleFactor());
            member->SetXForm(&group->GetTransform());
            member->SetGrpOrientation(dc, group->GetAngle());
            member->SetXForm(nullptr);
            SetFlag(*member, kGraSelected | (focus ? kGraFocus : 0u));
            m_form.Append(std::move(member));
        }
    }
    for (int k = int(groups.size()) - 1; k >= 0; --k)
        m_form.Take(groups[size_t(k)]);
    int top = -1;
    for (int i = m_form.Count() - 1; i >= 0; --i) {
        CGraObject* o = m_form.At(i);
        if (!(o->GetState() & kGraFocus))
            continue;
        if (top < 0)
            top = i;
        else
            ClearFlag(*o, kGraFocus);
    }
    m_form.SetFocus(top);
}

}  // namespace zor::forms
