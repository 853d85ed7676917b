// The XML declaration and the namespace URIs of the package's parts
// (Office Open XML, transitional, and Dublin Core).
#pragma once

namespace velorin::ns {

// Readers accept an XML declaration only at the very start of a part, so the builders start their
// string with it and append the rest. It promises UTF-8, so text added later must be in that
// encoding.
inline constexpr const char* kDeclaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";

// XML compares namespaces as plain strings, so one changed character makes a reader treat the
// elements as unknown.
inline constexpr const char* kContentTypes = "http://schemas.openxmlformats.org/package/2006/content-types";
inline constexpr const char* kPackageRelationships = "http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr const char* kCoreProperties = "http://schemas.openxmlformats.org/package/2006/metadata/core-properties";
inline constexpr const char* kDublinCore = "http://purl.org/dc/elements/1.1/";

inline constexpr const char* kWordMain = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
// Also the stem of relationship types, as in "/footer" appended to it, so it must not end in a
// slash.
inline constexpr const char* kRelationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr const char* kWordDrawing = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
inline constexpr const char* kDrawingMain = "http://schemas.openxmlformats.org/drawingml/2006/main";
inline constexpr const char* kPicture = "http://schemas.openxmlformats.org/drawingml/2006/picture";

}  // namespace velorin::ns
