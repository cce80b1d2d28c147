// The document vocabulary and the registration of its element families.

#include "document/fileformat/ktDocXmlRegistry.h"

#include "document/fileformat/ktDocXmlAnnotationElements.h"
#include "document/fileformat/ktDocXmlConstraintElements.h"
#include "document/fileformat/ktDocXmlDisplayGroups.h"
#include "document/fileformat/ktDocXmlDocumentElements.h"
#include "document/fileformat/ktDocXmlExpressionElements.h"
#include "document/fileformat/ktDocXmlFunctionElements.h"
#include "document/fileformat/ktDocXmlMeasurementElements.h"
#include "document/fileformat/ktDocXmlMechanicsElements.h"
#include "document/fileformat/ktDocXmlParser.h"
#include "document/fileformat/ktDocXmlPlotTableElements.h"
#include "document/fileformat/ktDocXmlPointElements.h"
#include "document/fileformat/ktDocXmlShapeElements.h"
#include "document/fileformat/ktDocXmlTransformElements.h"
#include "document/fileformat/ktDocXmlValuedConstraintElements.h"
#include "document/fileformat/ktDocXmlVariableElements.h"

#include <algorithm>

namespace file_ktDocXmlRegistry
{
using F = ktDocXmlFamily;

constexpr std::array<ktDocXmlElementName, kDocumentElementCount> kNames = {{
    {L"document", F::Document},
    {L"document_header", F::Document},
    {L"document_footer", F::Document},
    {L"settings", F::Document},
    {L"page_settings", F::Document},
    {L"applet_settings", F::Document},
    {L"applet_input", F::Document},
    {L"applet_output", F::Document},
    {L"html_settings", F::Document},
    {L"html_outputs", F::Document},
    {L"fill_properties", F::DisplayProperties},
    {L"line_properties", F::DisplayProperties},
    {L"arrow_properties", F::DisplayProperties},
    {L"point_properties", F::DisplayProperties},
    {L"text_properties", F::DisplayProperties},
    {L"visible_properties", F::DisplayProperties},
    {L"misc_properties", F::DisplayProperties},
    {L"envelope_properties", F::DisplayProperties},
    {L"math_properties", F::DisplayProperties},
    {L"axis_properties", F::DisplayProperties},
    {L"point", F::PointsLinesAndConics},
    {L"line_segment", F::PointsLinesAndConics},
    {L"line_infinite", F::PointsLinesAndConics},
    {L"line_axis", F::PointsLinesAndConics},
    {L"vector", F::PointsLinesAndConics},
    {L"arc", F::PointsLinesAndConics},
    {L"circle", F::PointsLinesAndConics},
    {L"conic", F::PointsLinesAndConics},
    {L"polygon", F::ShapesTextsAndLabels},
    {L"polygon_segment", F::ShapesTextsAndLabels},
    {L"ngon", F::ShapesTextsAndLabels},
    {L"ngon_item", F::ShapesTextsAndLabels},
    {L"curve_approximation", F::ShapesTextsAndLabels},
    {L"curve_approximation_item", F::ShapesTextsAndLabels},
    {L"picture", F::ShapesTextsAndLabels},
    {L"text", F::ShapesTextsAndLabels},
    {L"label", F::ShapesTextsAndLabels},
    {L"function", F::FunctionsLociAndEnvelopes},
    {L"function_generic", F::FunctionsLociAndEnvelopes},
    {L"locus", F::FunctionsLociAndEnvelopes},
    {L"envelope", F::FunctionsLociAndEnvelopes},
    {L"envelope_item", F::FunctionsLociAndEnvelopes},
    {L"symscalar", F::StoredExpressions},
    {L"annotation", F::StoredExpressions},
    {L"result_settings", F::StoredExpressions},
    {L"expression", F::StoredExpressions},
    {L"expression_annotation", F::StoredExpressions},
    {L"differential_equation", F::StoredExpressions},
    {L"variables", F::Variables},
    {L"variable", F::Variables},
    {L"function_variable", F::Variables},
    {L"function_variable_component", F::Variables},
    {L"incidence", F::Constraints},
    {L"tangency", F::Constraints},
    {L"perpendicular", F::Constraints},
    {L"midpoint_constraint", F::Constraints},
    {L"angle_bisector_constraint", F::Constraints},
    {L"perpendicular_bisector_constraint", F::Constraints},
    {L"congruence_constraint", F::Constraints},
    {L"parallel_constraint", F::Constraints},
    {L"parent", F::Constraints},
    {L"child", F::Constraints},
    {L"angle_constraint", F::ValuedConstraints},
    {L"distance_constraint", F::ValuedConstraints},
    {L"radius_constraint", F::ValuedConstraints},
    {L"coordinate_constraint", F::ValuedConstraints},
    {L"direction_constraint", F::ValuedConstraints},
    {L"vector_constraint", F::ValuedConstraints},
    {L"equation_constraint", F::ValuedConstraints},
    {L"function_equation_constraint", F::ValuedConstraints},
    {L"point_proportional_constraint", F::ValuedConstraints},
    {L"angle_measure", F::Measurements},
    {L"arc_distance_measure", F::Measurements},
    {L"area_measure", F::Measurements},
    {L"radius_measure", F::Measurements},
    {L"coordinate_measure", F::Measurements},
    {L"direction_measure", F::Measurements},
    {L"distance_measure", F::Measurements},
    {L"equation_measure", F::Measurements},
    {L"perimeter_measure", F::Measurements},
    {L"vector_measure", F::Measurements},
    {L"angle_annotation", F::Annotations},
    {L"arc_distance_annotation", F::Annotations},
    {L"radius_annotation", F::Annotations},
    {L"congruence_annotation", F::Annotations},
    {L"coordinate_annotation", F::Annotations},
    {L"direction_annotation", F::Annotations},
    {L"distance_annotation", F::Annotations},
    {L"parallel_annotation", F::Annotations},
    {L"perpendicular_annotation", F::Annotations},
    {L"vector_annotation", F::Annotations},
    {L"plot", F::PlotsAndTables},
    {L"plot_layer", F::PlotsAndTables},
    {L"plot_properties", F::PlotsAndTables},
    {L"plot_layer_properties", F::PlotsAndTables},
    {L"table", F::PlotsAndTables},
    {L"table_column", F::PlotsAndTables},
    {L"table_properties", F::PlotsAndTables},
    {L"table_row", F::PlotsAndTables},
    {L"dilation", F::Transformations},
    {L"reflection", F::Transformations},
    {L"rotation", F::Transformations},
    {L"translation", F::Transformations},
    {L"transformed_child", F::Transformations},
    {L"applied_force", F::Mechanics},
    {L"applied_torque", F::Mechanics},
    {L"mass", F::Mechanics},
    {L"moment", F::Mechanics},
    {L"spring_damper_actuator", F::Mechanics},
    {L"velocity_acceleration", F::Mechanics},
    {L"resultant_acceleration", F::Mechanics},
    {L"reaction_force_measure", F::Mechanics},
    {L"pin_reaction_measure", F::Mechanics},
    {L"velocity_acceleration_measure", F::Mechanics},
}};
} // namespace file_ktDocXmlRegistry

const std::array<ktDocXmlElementName, kDocumentElementCount>& GetDocumentElementNames()
{
    return file_ktDocXmlRegistry::kNames;
}

bool IsDocumentElementName(const wxString& name)
{
    const auto& names = file_ktDocXmlRegistry::kNames;
    return std::any_of(names.begin(), names.end(),
                       [&name](const ktDocXmlElementName& entry) { return name == entry.name; });
}

void RegisterDocumentElementFamilies(ktDocXmlParser& reader)
{
    // One call per built family, in the vocabulary's order.
    RegisterDocumentElements(reader);
    RegisterDisplayPropertyElements(reader);
    RegisterPointAndCurveElements(reader);
    RegisterShapeElements(reader);
    RegisterFunctionElements(reader);
    RegisterExpressionElements(reader);
    RegisterVariableElements(reader);
    RegisterConstraintElements(reader);
    RegisterValuedConstraintElements(reader);
    RegisterMeasurementElements(reader);
    RegisterAnnotationElements(reader);
    RegisterTransformElements(reader);
    RegisterMechanicsElements(reader);
    RegisterPlotAndTableElements(reader);
}
