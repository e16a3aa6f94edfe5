/*
 * Builds a three-level accessible tree on demand: the chart widget, a grouping per data series and
 * a list item per point. The lower two levels hold indices instead of data and look the descriptor
 * up again on each query, so they follow a chart whose data changes and turn invalid when their
 * index no longer exists. Qt's interface cache owns the faces once they are registered; each
 * parent keeps the ids of its children and deletes them in its destructor. The factory at the end
 * decides which widgets get a chart face, a silent face or Qt's default.
 */
#include "QuarnoTirel/Visuals/TirelChartAccessible.h"

#include "QuarnoTirel/Visuals/TirelDescribedChart.h"

#include <QPointer>
#include <QWidget>

namespace quarno {

namespace {

// The shared base of the series and point faces: no object of their own, the chart's
// window and bounds, read-only.
class ChartPart : public QAccessibleInterface {
public:
    explicit ChartPart(QWidget* widget) : widget_(widget) {}

    // A destroyed widget clears the guarded pointer, so a face that outlives its chart reports
    // itself invalid instead of reading freed memory.
    bool isValid() const override { return widget_ && descriptor() != nullptr; }
    // With no object behind it, Qt cannot find this face by object, so the parent has to register
    // it and keep its id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return widget_ ? widget_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    // Series and points alike report the whole chart's rectangle in screen coordinates; an empty
    // one once the widget is gone.
    QRect rect() const override {
        if (!widget_) return {};
        return {widget_->mapToGlobal(QPoint(0, 0)), widget_->size()};
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }

protected:
    // Fetched anew on each call and not stored, because the chart may replace its descriptor
    // between two queries. The cast is dynamic since the pointer is held as a plain QWidget; it
    // gives null for a widget that is not a described chart.
    const TirelChartDescriptor* descriptor() const {
        if (!widget_) return nullptr;
        const auto* chart = dynamic_cast<const TirelDescribedChart*>(widget_.data());
        return chart ? &chart->chartDescriptor() : nullptr;
    }
    QAccessibleInterface* chartFace() const { return QAccessible::queryAccessibleInterface(widget_.data()); }

    QPointer<QWidget> widget_;
};

class PointFace : public ChartPart {
public:
    PointFace(QWidget* widget, QAccessibleInterface* series, int seriesIndex, int index)
        : ChartPart(widget), series_(series), seriesIndex_(seriesIndex), index_(index) {}

    bool isValid() const override { return point() != nullptr; }
    QAccessibleInterface* parent() const override { return series_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QString text(QAccessible::Text kind) const override {
        const auto* p = point();
        return p && kind == QAccessible::Name ? p->label : QString();
    }

private:
    // Checks both indices against the current descriptor, so a point that has dropped out of the
    // data gives null, an invalid face and an empty text. The result must not be kept beyond the
    // call. Lower bounds need no check here: SeriesFace::child and TirelChartAccessible::child
    // refuse negative indices.
    const TirelChartDescriptor::DataPoint* point() const {
        const TirelChartDescriptor* d = descriptor();
        if (d == nullptr || seriesIndex_ >= static_cast<int>(d->series.size())) return nullptr;
        const auto& points = d->series[static_cast<std::size_t>(seriesIndex_)].points;
        return index_ < static_cast<int>(points.size()) ? &points[static_cast<std::size_t>(index_)] : nullptr;
    }

    // Not owned. The series face deletes its point faces in its own destructor, so this pointer
    // stays good for as long as the point face is registered.
    QAccessibleInterface* series_;
    int seriesIndex_;
    int index_;
};

class SeriesFace : public ChartPart {
public:
    SeriesFace(QWidget* widget, int index) : ChartPart(widget), index_(index) {}
    // Deleting by id removes the face from Qt's cache and frees it, so the points go before the
    // series they name as parent.
    ~SeriesFace() override {
        for (const auto& [index, id] : points_) QAccessible::deleteAccessibleInterface(id);
    }

    bool isValid() const override { return series() != nullptr; }
    QAccessibleInterface* parent() const override { return chartFace(); }
    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QString text(QAccessible::Text kind) const override {
        const auto* s = series();
        if (s == nullptr) return {};
        if (kind == QAccessible::Name) return s->name;
        if (kind == QAccessible::Description) return TirelChartDescriptor::readings(s->points.size());
        return {};
    }
    int childCount() const override {
        const auto* s = series();
        return s ? static_cast<int>(s->points.size()) : 0;
    }
    // Creates the point face on first request and returns the same one afterwards, so a client
    // sees a stable identity. With 3 points, indices 0 to 2 work and 3 gives null. The range is
    // checked against the current data, so a face made earlier is not handed out after its series
    // has shrunk.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        auto found = points_.find(index);
        if (found == points_.end()) {
            auto* face = new PointFace(widget_.data(), const_cast<SeriesFace*>(this), index_, index);
            found = points_.emplace(index, QAccessible::registerAccessibleInterface(face)).first;
        }
        return QAccessible::accessibleInterface(found->second);
    }
    // Searches the faces handed out so far; a child that was not created through child() gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (const auto& [index, id] : points_)
            if (QAccessible::accessibleInterface(id) == child) return index;
        return -1;
    }

private:
    const TirelChartDescriptor::DataSeries* series() const {
        const TirelChartDescriptor* d = descriptor();
        return d && index_ < static_cast<int>(d->series.size()) ? &d->series[static_cast<std::size_t>(index_)]
                                                                : nullptr;
    }

    int index_;
    // Point index to registered id. Mutable because the const child() fills it. Entries stay when
    // the series shrinks and are used again if it grows back.
    mutable std::map<int, QAccessible::Id> points_;
};

// Present for the layout, absent for assistive technologies: meters, grids, backgrounds.
class SilentFace : public QAccessibleWidget {
public:
    explicit SilentFace(QWidget* widget) : QAccessibleWidget(widget, QAccessible::NoRole) {}
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // Marked invisible for assistive technologies even while the widget itself is shown on
        // screen.
        state.invisible = true;
        return state;
    }
    QString text(QAccessible::Text) const override { return {}; }
};

// Qt calls this with the class names of an object, from its own class up through its bases, so
// subclasses of the three named classes match too. The chart test comes first: a described chart
// that also derives from one of them keeps its chart face. Null leaves the object to other
// factories.
QAccessibleInterface* factory(const QString& key, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) return nullptr;
    if (const auto* chart = dynamic_cast<const TirelDescribedChart*>(widget))
        return new TirelChartAccessible(widget, *chart);
    if (key == QLatin1String("quarno::TirelMeter") || key == QLatin1String("quarno::TirelChartGrid") ||
        key == QLatin1String("quarno::TirelCanvas"))
        return new SilentFace(widget);
    return nullptr;
}

} // namespace

TirelChartAccessible::TirelChartAccessible(QWidget* widget, const TirelDescribedChart& chart)
    : QAccessibleWidget(widget, QAccessible::Chart), chart_(chart) {}

TirelChartAccessible::~TirelChartAccessible() {
    for (const auto& [index, id] : series_) QAccessible::deleteAccessibleInterface(id);
}

void TirelChartAccessible::install() {
    // The static initialiser runs once per process, so the many widget constructors that may call
    // this install a single factory.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

// The description is built from the current descriptor on each request; the name and other texts
// come from the widget.
QString TirelChartAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Description) return chart_.chartDescriptor().spokenDescription();
    return QAccessibleWidget::text(kind);
}

int TirelChartAccessible::childCount() const { return static_cast<int>(chart_.chartDescriptor().series.size()); }

// Works like SeriesFace::child: checked against the current series count, created once, then found
// again by id.
QAccessibleInterface* TirelChartAccessible::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    auto found = series_.find(index);
    if (found == series_.end())
        found = series_.emplace(index, QAccessible::registerAccessibleInterface(new SeriesFace(widget(), index))).first;
    return QAccessible::accessibleInterface(found->second);
}

int TirelChartAccessible::indexOfChild(const QAccessibleInterface* child) const {
    for (const auto& [index, id] : series_)
        if (QAccessible::accessibleInterface(id) == child) return index;
    return -1;
}

// Series and points share the chart's rectangle, so a position cannot tell them apart; they are
// reached by index instead.
QAccessibleInterface* TirelChartAccessible::childAt(int, int) const { return nullptr; }

} // namespace quarno
