#ifndef POST_PROCESSOR_CHART_MODEL_CNUMBERFORMAT_H
#define POST_PROCESSOR_CHART_MODEL_CNUMBERFORMAT_H

#include <istream>
#include <ostream>
#include <string>

/*! How an axis turns its values into label text: general (0), fixed (1) or
    exponential (2), with precision and digits for the float formatting.

    Stream form (13 bytes): int32 version (1 when written, ignored when
    read), kind as one byte (sign-extended when read), int32 precision,
    int32 digits. The oldest chart files hold the 9-byte form without the
    version (ReadOldForm). */
class CNumberFormat {
public:
    virtual ~CNumberFormat() = default;

    /*! The label text of \a value; an unknown kind formats as the default
        (general, precision 4, digits 2). */
    std::string Format(double value) const;

    virtual int Write(std::ostream & stream) const;
    /*! Returns the bytes read (13 after a full read); fields a short stream
        does not deliver keep their values. */
    virtual int Read(std::istream & stream);
    /*! Reads the form without version; returns the bytes read. */
    int ReadOldForm(std::istream & stream);

    bool operator==(const CNumberFormat & o) const {
        return kind == o.kind && precision == o.precision && digits == o.digits;
    }

    int kind = 0;
    int precision = 4;
    int digits = 2;
};

#endif // POST_PROCESSOR_CHART_MODEL_CNUMBERFORMAT_H
