// The document vocabulary: every one of the 114 element names, with the family that reads it
// and whether that family registers its handlers yet. A family turns its rows on as it is
// built; the names the writer emits around the items never get a handler.

#include "ReaderTesting.h"
#include "document/fileformat/ktDocXmlRegistry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace file_ktDocXmlRegistryTest
{
using F = ktDocXmlFamily;

struct Row
{
    const char* name;
    F family;
    bool registered;
};

// clang-format off
const Row kRows[] = {
    {"document", F::Document, true}, {"document_header", F::Document, true},
    {"document_footer", F::Document, true}, {"settings", F::Document, true},
    {"page_settings", F::Document, true}, {"applet_settings", F::Document, true},
    {"applet_input", F::Document, true}, {"applet_output", F::Document, true},
    {"html_settings", F::Document, true}, {"html_outputs", F::Document, true},
    {"fill_properties", F::DisplayProperties, true}, {"line_properties", F::DisplayProperties, true},
    {"arrow_properties", F::DisplayProperties, true}, {"point_properties", F::DisplayProperties, true},
    {"text_properties", F::DisplayProperties, true}, {"visible_properties", F::DisplayProperties, true},
    {"misc_properties", F::DisplayProperties, true}, {"envelope_properties", F::DisplayProperties, true},
    {"math_properties", F::DisplayProperties, true}, {"axis_properties", F::DisplayProperties, true},
    {"point", F::PointsLinesAndConics, true}, {"line_segment", F::PointsLinesAndConics, true},
    {"line_infinite", F::PointsLinesAndConics, true}, {"line_axis", F::PointsLinesAndConics, true},
    {"vector", F::PointsLinesAndConics, true}, {"arc", F::PointsLinesAndConics, true},
    {"circle", F::PointsLinesAndConics, true}, {"conic", F::PointsLinesAndConics, true},
    {"polygon", F::ShapesTextsAndLabels, true}, {"polygon_segment", F::ShapesTextsAndLabels, true},
    {"ngon", F::ShapesTextsAndLabels, true}, {"ngon_item", F::ShapesTextsAndLabels, true},
    {"curve_approximation", F::ShapesTextsAndLabels, true},
    {"curve_approximation_item", F::ShapesTextsAndLabels, true},
    {"picture", F::ShapesTextsAndLabels, true}, {"text", F::ShapesTextsAndLabels, true},
    {"label", F::ShapesTextsAndLabels, true},
    {"function", F::FunctionsLociAndEnvelopes, true}, {"function_generic", F::FunctionsLociAndEnvelopes, true},
    {"locus", F::FunctionsLociAndEnvelopes, true}, {"envelope", F::FunctionsLociAndEnvelopes, true},
    {"envelope_item", F::FunctionsLociAndEnvelopes, true},
    {"symscalar", F::StoredExpressions, true}, {"annotation", F::StoredExpressions, true},
    {"result_settings", F::StoredExpressions, true}, {"expression", F::StoredExpressions, true},
    {"expression_annotation", F::StoredExpressions, true},
    {"differential_equation", F::StoredExpressions, true},
    {"variables", F::Variables, true}, {"variable", F::Variables, true},
    {"function_variable", F::Variables, true}, {"function_variable_component", F::Variables, true},
    {"incidence", F::Constraints, true}, {"tangency", F::Constraints, true},
    {"perpendicular", F::Constraints, true}, {"midpoint_constraint", F::Constraints, true},
    {"angle_bisector_constraint", F::Constraints, true},
    {"perpendicular_bisector_constraint", F::Constraints, true},
    {"congruence_constraint", F::Constraints, true}, {"parallel_constraint", F::Constraints, true},
    {"parent", F::Constraints, true}, {"child", F::Constraints, true},
    {"angle_constraint", F::ValuedConstraints, true}, {"distance_constraint", F::ValuedConstraints, true},
    {"radius_constraint", F::ValuedConstraints, true}, {"coordinate_constraint", F::ValuedConstraints, true},
    {"direction_constraint", F::ValuedConstraints, true}, {"vector_constraint", F::ValuedConstraints, true},
    {"equation_constraint", F::ValuedConstraints, true},
    {"function_equation_constraint", F::ValuedConstraints, true},
    {"point_proportional_constraint", F::ValuedConstraints, true},
    {"angle_measure", F::Measurements, true}, {"arc_distance_measure", F::Measurements, true},
    {"area_measure", F::Measurements, true}, {"radius_measure", F::Measurements, true},
    {"coordinate_measure", F::Measurements, true}, {"direction_measure", F::Measurements, true},
    {"distance_measure", F::Measurements, true}, {"equation_measure", F::Measurements, true},
    {"perimeter_measure", F::Measurements, true}, {"vector_measure", F::Measurements, true},
    {"angle_annotation", F::Annotations, true}, {"arc_distance_annotation", F::Annotations, true},
    {"radius_annotation", F::Annotations, true}, {"congruence_annotation", F::Annotations, true},
    {"coordinate_annotation", F::Annotations, true}, {"direction_annotation", F::Annotations, true},
    {"distance_annotation", F::Annotations, true}, {"parallel_annotation", F::Annotations, true},
    {"perpendicular_annotation", F::Annotations, true}, {"vector_annotation", F::Annotations, true},
    {"plot", F::PlotsAndTables, true}, {"plot_layer", F::PlotsAndTables, true},
    {"plot_properties", F::PlotsAndTables, true}, {"plot_layer_properties", F::PlotsAndTables, true},
    {"table", F::PlotsAndTables, true}, {"table_column", F::PlotsAndTables, true},
    {"table_properties", F::PlotsAndTables, true}, {"table_row", F::PlotsAndTables, true},
    {"dilation", F::Transformations, true}, {"reflection", F::Transformations, true},
    {"rotation", F::Transformations, true}, {"translation", F::Transformations, true},
    {"transformed_child", F::Transformations, true},
    {"applied_force", F::Mechanics, true}, {"applied_torque", F::Mechanics, true},
    {"mass", F::Mechanics, true}, {"moment", F::Mechanics, true},
    {"spring_damper_actuator", F::Mechanics, true}, {"velocity_acceleration", F::Mechanics, true},
    {"resultant_acceleration", F::Mechanics, true}, {"reaction_force_measure", F::Mechanics, true},
    {"pin_reaction_measure", F::Mechanics, true}, {"velocity_acceleration_measure", F::Mechanics, true},
};
// clang-format on

TEST(DocXmlRegistry, TheVocabularyHoldsEveryNameOnceWithItsFamily)
{
    static_assert(std::size(kRows) == kDocumentElementCount);
    std::set<std::string> seen;
    const auto& names = GetDocumentElementNames();
    for (std::size_t i = 0; i < std::size(kRows); ++i)
    {
        SCOPED_TRACE(kRows[i].name);
        EXPECT_TRUE(seen.insert(kRows[i].name).second);
        EXPECT_EQ(wxString(names[i].name), kRows[i].name);
        EXPECT_EQ(names[i].family, kRows[i].family);
        EXPECT_TRUE(IsDocumentElementName(kRows[i].name));
    }
}

TEST(DocXmlRegistry, EachFamilyRegistersItsHandlersOnceBuilt)
{
    ktDocXmlParser reader(nullptr, 0);
    for (const Row& row : kRows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(reader.HasHandler(row.name), row.registered);
    }
}

TEST(DocXmlRegistry, TheElementsAroundTheItemsHaveNoHandler)
{
    ktDocXmlParser reader(nullptr, 0);
    for (const char* name : {"kt", "function_variables", "math2d", "draw_view", "display", "style", "grid", "geometry"})
    {
        SCOPED_TRACE(name);
        EXPECT_FALSE(IsDocumentElementName(name));
        EXPECT_FALSE(reader.HasHandler(name));
    }
}
} // namespace file_ktDocXmlRegistryTest
