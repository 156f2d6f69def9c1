#pragma once
// Root of the system's plain objects that travel through generic interfaces,
// such as the hint object of a document's update of its views. Objects that
// need a run-time class name are QObjects instead (documents, views).

class CObject
{
public:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
    virtual ~CObject() = default;
};
