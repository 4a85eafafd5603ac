/* Enumerations and keywords of the project converter: the message and
   error texts that follow those of "lib_enums.h", the search strings of the
   part readers (English, German, French) and the keyword lists.

   A keyword list starts two lines below its name; each entry is one line:
   the constant, on the first entry the list's offset and a comma, then the
   opening mark, one word per language (and a unit where the reader asks for
   one), and a separator word; the separator "->" is followed by the words
   that older file versions used. An entry's code is its position plus the
   offset. */

/* Message texts 52 and later (the numbered ones without a role yet are
   placeholders). */
static const char * const MessageStrings [][3] = {
/*= 52 */ { "Message 52", "Meldung 52", "Message 52" },
/*= 53 */ { "Message 53", "Meldung 53", "Message 53" },
/*= 54 */ { "Message 54", "Meldung 54", "Message 54" },
/*= 55 */ { "Message 55", "Meldung 55", "Message 55" },
/*= 56 */ { "Message 56", "Meldung 56", "Message 56" },
/*= 57 */ { "Message 57", "Meldung 57", "Message 57" },
/*= 58 */ { "Message 58", "Meldung 58", "Message 58" },
/*= 59 */ { "Message 59", "Meldung 59", "Message 59" },
/*= 60 */ { "Message 60", "Meldung 60", "Message 60" },
/*= 61 */ { "Message 61", "Meldung 61", "Message 61" },
/*= 62 */ { "Message 62", "Meldung 62", "Message 62" },
/*= 63 */ { "Message 63", "Meldung 63", "Message 63" },
/*= 64 */ { "Message 64", "Meldung 64", "Message 64" },
/*= 65 */ { "Message 65", "Meldung 65", "Message 65" },
/*= 66 */ { "Message 66", "Meldung 66", "Message 66" },
/*= 67 */ { "Message 67", "Meldung 67", "Message 67" },
/*= 68 */ { "Message 68", "Meldung 68", "Message 68" },
/*= 69 */ { "Message 69", "Meldung 69", "Message 69" },
/*= 70 */ { "Message 70", "Meldung 70", "Message 70" },
/*= 71 */ { "Message 71", "Meldung 71", "Message 71" },
/*= 72 */ { "Message 72", "Meldung 72", "Message 72" },
/*= 73 */ { "Message 73", "Meldung 73", "Message 73" },
/*= 74 */ { "Message 74", "Meldung 74", "Message 74" },
/*= 75 */ { "Message 75", "Meldung 75", "Message 75" },
/*= 76 */ { "Message 76", "Meldung 76", "Message 76" },
/*= 77 */ { "Message 77", "Meldung 77", "Message 77" },
/*= 78 */ { "Message 78", "Meldung 78", "Message 78" },
/*= 79 */ { "Message 79", "Meldung 79", "Message 79" },
/*= 80 */ { "Message 80", "Meldung 80", "Message 80" },
/*= 81 */ { "Message 81", "Meldung 81", "Message 81" },
/*= 82 */ { "Message 82", "Meldung 82", "Message 82" },
/*= 83 */ { "Message 83", "Meldung 83", "Message 83" },
/*= 84 */ { "Message 84", "Meldung 84", "Message 84" },
/*= 85 */ { "Message 85", "Meldung 85", "Message 85" },
/*= 86 */ { "Message 86", "Meldung 86", "Message 86" },
/*= 87 */ { "Message 87", "Meldung 87", "Message 87" },
/*= 88 */ { "Message 88", "Meldung 88", "Message 88" },
/*= 89 */ { "Message 89", "Meldung 89", "Message 89" },
/*= 90 */ { "Message 90", "Meldung 90", "Message 90" },
/*= 91 */ { "Message 91", "Meldung 91", "Message 91" },
/*= 92 */ { "No balance equation is switched on", "Keine Bilanzgleichung eingeschaltet", "Aucune equation de bilan activee" },
/*= 93 */ { "This combination of balance equations is not supported", "Diese Kombination von Bilanzgleichungen wird nicht unterstuetzt", "Cette combinaison d'equations de bilan n'est pas supportee" },
/*= 94 */ { "Message 94", "Meldung 94", "Message 94" },
/*= 95 */ { "Message 95", "Meldung 95", "Message 95" },
/*= 96 */ { "Valid forms of the conductivity table:", "Gueltige Formen der Leitfaehigkeitstabelle:", "Formes valides de la table de conductivite :" },
};

/* Error texts 41 and later. */
static const char * const ErrorStrings [][3] = {
/*= 41 */ { "Error 41", "Fehler 41", "Erreur 41" },
/*= 42 */ { "Error 42", "Fehler 42", "Erreur 42" },
/*= 43 */ { "Error 43", "Fehler 43", "Erreur 43" },
/*= 44 */ { "Error 44", "Fehler 44", "Erreur 44" },
/*= 45 */ { "Error 45", "Fehler 45", "Erreur 45" },
/*= 46 */ { "Error 46", "Fehler 46", "Erreur 46" },
/*= 47 */ { "Error 47", "Fehler 47", "Erreur 47" },
/*= 48 */ { "Error 48", "Fehler 48", "Erreur 48" },
/*= 49 */ { "Invalid keyword in material", "Ungueltiges Schluesselwort im Material", "Mot-cle invalide dans le materiau" },
};

/* Search strings of the part readers: 112 entries. */
SearchStrings
{
  SEARCH_000  /*= [Transport]              [Transport]              [Transport]              */
  SEARCH_001  /*= [Equations]              [Gleichungen]            [Equations]              */
  SEARCH_002  /*= [Salt]                   [Salz]                   [Sel]                    */
  SEARCH_003  /*= Project                  Projekt                  Projet                   */
  SEARCH_004  /*= Gravity                  Schwerkraft              Gravite                  */
  SEARCH_005  /*= PhysicalConstants        PhysikalischeKonstanten  ConstantesPhysiques      */
  SEARCH_006  /*= [Solver]                 [Loeser]                 [Solveur]                */
  SEARCH_007  /*= SolverSettings           Loesereinstellungen      ReglagesSolveur          */
  SEARCH_008  /*= Entry008                 Eintrag008               Entree008                */
  SEARCH_009  /*= Entry009                 Eintrag009               Entree009                */
  SEARCH_010  /*= Entry010                 Eintrag010               Entree010                */
  SEARCH_011  /*= Entry011                 Eintrag011               Entree011                */
  SEARCH_012  /*= Entry012                 Eintrag012               Entree012                */
  SEARCH_013  /*= Materials                Materialien              Materiaux                */
  SEARCH_014  /*= Material                 Material                 Materiau                 */
  SEARCH_015  /*= MaterialName             Materialname             NomMateriau              */
  SEARCH_016  /*= MoistureHandling         Feuchtebehandlung        TraitementHumidite       */
  SEARCH_017  /*= ClimateConditions        Klimabedingungen         ConditionsClimatiques    */
  SEARCH_018  /*= Climate                  Klima                    Climat                   */
  SEARCH_019  /*= Name                     Name                     Nom                      */
  SEARCH_020  /*= Course                   Verlauf                  Evolution                */
  SEARCH_021  /*= BoundaryConditions       Randbedingungen          ConditionsLimites        */
  SEARCH_022  /*= Boundary                 Rand                     Limite                   */
  SEARCH_023  /*= Setting                  Einstellung              Reglage                  */
  SEARCH_024  /*= TimeLimits               Zeitgrenzen              LimitesTemps             */
  SEARCH_025  /*= InitialConditions        Anfangsbedingungen       ConditionsInitiales      */
  SEARCH_026  /*= Initial                  Anfang                   Initiale                 */
  SEARCH_027  /*= FieldConditions          Feldbedingungen          ConditionsChamp          */
  SEARCH_028  /*= Field                    Feld                     Champ                    */
  SEARCH_029  /*= ContactConditions        Kontaktbedingungen       ConditionsContact        */
  SEARCH_030  /*= Contact                  Kontakt                  Contact                  */
  SEARCH_031  /*= Entry031                 Eintrag031               Entree031                */
  SEARCH_032  /*= Entry032                 Eintrag032               Entree032                */
  SEARCH_033  /*= Entry033                 Eintrag033               Entree033                */
  SEARCH_034  /*= Entry034                 Eintrag034               Entree034                */
  SEARCH_035  /*= Entry035                 Eintrag035               Entree035                */
  SEARCH_036  /*= Entry036                 Eintrag036               Entree036                */
  SEARCH_037  /*= Entry037                 Eintrag037               Entree037                */
  SEARCH_038  /*= Time                     Zeit                     Temps                    */
  SEARCH_039  /*= Entry039                 Eintrag039               Entree039                */
  SEARCH_040  /*= Entry040                 Eintrag040               Entree040                */
  SEARCH_041  /*= Entry041                 Eintrag041               Entree041                */
  SEARCH_042  /*= Entry042                 Eintrag042               Entree042                */
  SEARCH_043  /*= Entry043                 Eintrag043               Entree043                */
  SEARCH_044  /*= Entry044                 Eintrag044               Entree044                */
  SEARCH_045  /*= Entry045                 Eintrag045               Entree045                */
  SEARCH_046  /*= Entry046                 Eintrag046               Entree046                */
  SEARCH_047  /*= Entry047                 Eintrag047               Entree047                */
  SEARCH_048  /*= Entry048                 Eintrag048               Entree048                */
  SEARCH_049  /*= Entry049                 Eintrag049               Entree049                */
  SEARCH_050  /*= Entry050                 Eintrag050               Entree050                */
  SEARCH_051  /*= Entry051                 Eintrag051               Entree051                */
  SEARCH_052  /*= Entry052                 Eintrag052               Entree052                */
  SEARCH_053  /*= Entry053                 Eintrag053               Entree053                */
  SEARCH_054  /*= Entry054                 Eintrag054               Entree054                */
  SEARCH_055  /*= Entry055                 Eintrag055               Entree055                */
  SEARCH_056  /*= Entry056                 Eintrag056               Entree056                */
  SEARCH_057  /*= Entry057                 Eintrag057               Entree057                */
  SEARCH_058  /*= Entry058                 Eintrag058               Entree058                */
  SEARCH_059  /*= NumSteps                 AnzahlSchritte           NombrePas                */
  SEARCH_060  /*= Entry060                 Eintrag060               Entree060                */
  SEARCH_061  /*= Entry061                 Eintrag061               Entree061                */
  SEARCH_062  /*= Entry062                 Eintrag062               Entree062                */
  SEARCH_063  /*= Entry063                 Eintrag063               Entree063                */
  SEARCH_064  /*= Entry064                 Eintrag064               Entree064                */
  SEARCH_065  /*= Entry065                 Eintrag065               Entree065                */
  SEARCH_066  /*= Entry066                 Eintrag066               Entree066                */
  SEARCH_067  /*= Entry067                 Eintrag067               Entree067                */
  SEARCH_068  /*= Entry068                 Eintrag068               Entree068                */
  SEARCH_069  /*= Entry069                 Eintrag069               Entree069                */
  SEARCH_070  /*= Discretisation           Diskretisierung          Discretisation           */
  SEARCH_071  /*= InclinationMode          NeigungsModus            ModeInclinaison          */
  SEARCH_072  /*= Entry072                 Eintrag072               Entree072                */
  SEARCH_073  /*= Construction             Konstruktion             Construction             */
  SEARCH_074  /*= Entry074                 Eintrag074               Entree074                */
  SEARCH_075  /*= Entry075                 Eintrag075               Entree075                */
  SEARCH_076  /*= Entry076                 Eintrag076               Entree076                */
  SEARCH_077  /*= Entry077                 Eintrag077               Entree077                */
  SEARCH_078  /*= Entry078                 Eintrag078               Entree078                */
  SEARCH_079  /*= Entry079                 Eintrag079               Entree079                */
  SEARCH_080  /*= Entry080                 Eintrag080               Entree080                */
  SEARCH_081  /*= Entry081                 Eintrag081               Entree081                */
  SEARCH_082  /*= WallInclination          Wandneigung              InclinaisonParoi         */
  SEARCH_083  /*= Inclination              Neigung                  Inclinaison              */
  SEARCH_084  /*= YInclination             YNeigung                 YInclinaison             */
  SEARCH_085  /*= PlaneInclinationMode     EbenenNeigungsModus      ModeInclinaisonPlan      */
  SEARCH_086  /*= Orientation              Orientierung             Orientation              */
  SEARCH_087  /*= Latitude                 Breitengrad              Latitude                 */
  SEARCH_088  /*= GroundReflectivity       Bodenreflexion           ReflectiviteSol          */
  SEARCH_089  /*= XLength                  XLaenge                  XLongueur                */
  SEARCH_090  /*= YLength                  YLaenge                  YLongueur                */
  SEARCH_091  /*= Entry091                 Eintrag091               Entree091                */
  SEARCH_092  /*= Entry092                 Eintrag092               Entree092                */
  SEARCH_093  /*= XUnit                    XEinheit                 XUnite                   */
  SEARCH_094  /*= YUnit                    YEinheit                 YUnite                   */
  SEARCH_095  /*= ZUnit                    ZEinheit                 ZUnite                   */
  SEARCH_096  /*= XGeometry                XGeometrie               XGeometrie               */
  SEARCH_097  /*= YGeometry                YGeometrie               YGeometrie               */
  SEARCH_098  /*= MaterialAssignments      Materialzuweisungen      AffectationsMateriaux    */
  SEARCH_099  /*= Assignments              Zuweisungen              Affectations             */
  SEARCH_100  /*= Entry100                 Eintrag100               Entree100                */
  SEARCH_101  /*= BoundaryAssignments      Randzuweisungen          AffectationsLimites      */
  SEARCH_102  /*= InitialAssignments       Anfangszuweisungen       AffectationsInitiales    */
  SEARCH_103  /*= FieldAssignments         Feldzuweisungen          AffectationsChamp        */
  SEARCH_104  /*= ContactAssignments       Kontaktzuweisungen       AffectationsContact      */
  SEARCH_105  /*= OutputAssignments        Ausgabezuweisungen       AffectationsSorties      */
  SEARCH_106  /*= FieldOutputs             Feldausgaben             SortiesChamp             */
  SEARCH_107  /*= FluxOutputs              Flussausgaben            SortiesFlux              */
  SEARCH_108  /*= MeanOutputs              Mittelwertausgaben       SortiesMoyennes          */
  SEARCH_109  /*= IntegralOutputs          Integralausgaben         SortiesIntegrales        */
  SEARCH_110  /*= ProfileOutputs           Profilausgaben           SortiesProfils           */
  SEARCH_111  /*= [Overhygric]             [Ueberhygroskopisch]     [Surhygroscopique]       */
};

/* The version words of the part files (one language). */
enum Versions
{
  VERSION_01  1, /*= 1 */
  VERSION_02,    /*= 2 */
  VERSION_03,    /*= 3 */
  VERSION_04,    /*= 4 */
  VERSION_05,    /*= 5 */
  VERSION_06,    /*= 6 */
  VERSION_07,    /*= 7 */
  VERSION_08,    /*= 8 */
  VERSION_09,    /*= 9 */
  VERSION_10,    /*= 10 */
  VERSION_11,    /*= 11 */
  VERSION_12,    /*= 12 */
  VERSION_13,    /*= 13 */
  VERSION_14,    /*= 14 */
  VERSION_15,    /*= 15 */
  VERSION_16,    /*= 16 */
  VERSION_17,    /*= 17 */
  VERSION_18,    /*= 18 */
  VERSION_19,    /*= 19 */
  VERSION_20,    /*= 20 */
  VERSION_21,    /*= 21 */
  VERSION_22,    /*= 22 */
  VERSION_23,    /*= 23 */
  VERSION_24,    /*= 24 */
  VERSION_25,    /*= 25 */
  VERSION_26,    /*= 26 */
  VERSION_27,    /*= 27 */
  VERSION_28,    /*= 28 */
  VERSION_29,    /*= 29 */
  VERSION_30,    /*= 30 */
  VERSION_31,    /*= 31 */
  VERSION_32,    /*= 32 */
  VERSION_33,    /*= 33 */
  VERSION_34,    /*= 34 */
  VERSION_35,    /*= 35 */
  VERSION_36,    /*= 36 */
  VERSION_37,    /*= 37 */
  VERSION_38,    /*= 38 */
  VERSION_39,    /*= 39 */
  VERSION_40,    /*= 40 */
  VERSION_41,    /*= 41 */
  VERSION_42,    /*= 42 */
  VERSION_43,    /*= 43 */
  VERSION_44,    /*= 44 */
  VERSION_45,    /*= 45 */
  VERSION_46,    /*= 46 */
  VERSION_47,    /*= 47 */
  VERSION_48,    /*= 48 */
  VERSION_49,    /*= 49 */
  VERSION_50,    /*= 50 */
  VERSION_51,    /*= 51 */
  VERSION_52,    /*= 52 */
  VERSION_53,    /*= 53 */
  VERSION_54,    /*= 54 */
  VERSION_55,    /*= 55 */
  VERSION_56,    /*= 56 */
  VERSION_57,    /*= 57 */
  VERSION_58,    /*= 58 */
  VERSION_59,    /*= 59 */
  VERSION_60,    /*= 60 */
};

/* Types of the splines of tabulated material functions. */
enum SplineTypes
{
  SPLINE_NONE   -1, /*= undefined undefiniert indefini */
  SPLINE_LINEAR,    /*= linear    linear      lineaire */
  SPLINE_CUBIC,     /*= cubic     kubisch     cubique  */
};

/* Properties of old materials: English, German, French word and unit. */
enum MatProps
{
  MP_END         0, /*= END ENDE FIN --- */
  MP_STORAGE,       /*= StorPara SpeichPara ParaStock --- */
  MP_BASE,          /*= BasPara BasisPara ParaBase --- */
  MP_PRIMSET,       /*= PrimSet PrimSatz PrimJeu --- */
  MP_MSTRETC,       /*= MstRetC FeuSpei RetHum --- */
  MP_DOLDLR,        /*= dOl_dlr(lr) dOl_dlr(lr) dOl_dlr(lr) --- */
  MP_OLF,           /*= Ol(f) Ol(f) Ol(f) --- */
  MP_OLPOT,         /*= Ol(pot) Ol(pot) Ol(pot) --- */
  MP_PHASDIV,       /*= PhasDiv PhasTeil DivPhas --- */
  MP_NETWMOD,       /*= NetwMod NetzMod ModReseau --- */
  MP_MSTCOND,       /*= MstCond FeuLeit CondHum --- */
  MP_RES11,         /*= internal internal internal --- */
  MP_RES12,         /*= internal internal internal --- */
  MP_WATCOND,       /*= WatCond WasLeit CondEau s */
  MP_WATDIFF,       /*= WatDiff WasDiff DiffEau m2/s */
  MP_VAPDIFF,       /*= VapDiff DampfDiff DiffVap m2/s */
  MP_AIRPERM,       /*= AirPerm LuftDurch PermAir s */
  MP_SALTORT,       /*= SalTort SalzTort TortSel / */
  MP_SALDIFP,       /*= SalDifP SalzDiff DiffSel m2/s */
  MP_SALDISP,       /*= SalDisp SalzDisp DispSel kg/m2 */
  MP_THECOND,       /*= TheCond WaermeLeit CondTherm W/mK */
  MP_COMMENT,       /*= Comment Kommentar Commentaire --- */
};
/* Old moisture handling of materials (codes: liquid transport form). */
enum MstHandlingTypes
{
  MSTHAN_NONE    0, /*= NONE */
  MSTHAN_MOISTCOND,    /*= MOISTCOND */
  MSTHAN_WATCOND,    /*= WATCOND */
  MSTHAN_WATDIFF,    /*= WATDIFF */
  MSTHAN_POREMODEL,    /*= POREMODEL */
};
/* Moisture retention kinds. */
enum MstRetCTypes
{
  MSTRET_NONE    0, /*= NONE */
  MSTRET_TABLES,    /*= TABLES */
  MSTRET_HYGSQRT,    /*= HYGSQRT */
  MSTRET_VANGENUCHTEN,    /*= VANGENUCHTEN -> UNIMOD */
  MSTRET_PORECLASSES,    /*= PORECLASSES */
  MSTRET_GAUSS,     /*= GAUSS */
  MSTRET_AIRLAYER,    /*= AIRLAYER */
};
/* Old moisture conductivity kinds. */
enum MstCondTypes
{
  MSTCON_NONE    0, /*= NONE */
  MSTCON_GENERATED,    /*= GENERATED */
};
/* Liquid water conductivity kinds. */
enum WatCondTypes
{
  WATCON_NONE    0, /*= NONE */
  WATCON_TABLE,     /*= TABLE */
  WATCON_TABLE2,    /*= TABLE2 */
};
/* Liquid water diffusivity kinds. */
enum WatDiffTypes
{
  WATDIF_NONE    0, /*= NONE */
  WATDIF_TABLE,     /*= TABLE */
  WATDIF_STANDARD,    /*= STANDARD -> STAND */
  WATDIF_FROMAW,    /*= FROMAW */
};
/* Vapour diffusion kinds. */
enum VapDiffTypes
{
  VAPDIF_NONE    0, /*= NONE */
  VAPDIF_DVNTABLE,    /*= DVNTABLE */
  VAPDIF_CONSTANT,    /*= CONSTANT */
  VAPDIF_LINEAR,    /*= LINEAR */
  VAPDIF_QUADRATIC,    /*= QUADRATIC */
  VAPDIF_MEWTABLE,    /*= MEWTABLE */
  VAPDIF_PORESTRUCTURE,    /*= PORESTRUCTURE */
};
/* Old phase division kinds. */
enum PhasDivTypes
{
  PHASDI_NONE    0, /*= NONE */
  PHASDI_GENERATED,    /*= GENERATED */
};
/* Old network model kinds. */
enum NetwModTypes
{
  NETWMO_NONE    0, /*= NONE */
  NETWMO_SERIAL,    /*= SERIAL */
  NETWMO_PARALLEL,    /*= PARALLEL */
};
/* Air permeability kinds. */
enum AirPermTypes
{
  AIRPER_NONE    0, /*= NONE */
  AIRPER_TABLE,     /*= TABLE */
  AIRPER_CONSTANT,    /*= CONSTANT */
};
/* Salt tortuosity kinds. */
enum SalTortTypes
{
  SALTOR_NONE    0, /*= NONE */
  SALTOR_TABLE,     /*= TABLE */
  SALTOR_CONSTANT,    /*= CONSTANT */
  SALTOR_EXPONENT,    /*= EXPONENT */
};
/* Salt diffusion kinds. */
enum SalDifPTypes
{
  SALDIF_NONE    0, /*= NONE */
  SALDIF_TABLE,     /*= TABLE */
  SALDIF_CONSTANT,    /*= CONSTANT */
};
/* Salt dispersion kinds. */
enum SalDispTypes
{
  SALDIS_NONE    0, /*= NONE */
  SALDIS_TABLE,     /*= TABLE */
  SALDIS_CONSTANT,    /*= CONSTANT */
};
/* Thermal conductivity kinds. */
enum TheCondTypes
{
  THECON_NONE    0, /*= NONE */
  THECON_TABLE,     /*= TABLE */
  THECON_CONSTANT,    /*= CONSTANT */
  THECON_TEMPERATURE,    /*= TEMPERATURE */
  THECON_MOISTURE,    /*= MOISTURE */
  THECON_MOISTTEMP,    /*= MOISTTEMP */
  THECON_SATURATION,    /*= SATURATION */
  THECON_SERIALPARALLEL,    /*= SERIALPARALLEL */
};
/* Gradient models of liquid transport. */
enum GradModels
{
  GRADMO_PRESSURE 0, /*= PRESSURE */
  GRADMO_WATERCONTENT,    /*= WATERCONTENT */
};
/* Averages of transport coefficients between elements. */
enum CoeffAverages
{
  COEFFA_HARMONIC 0, /*= HARMONIC */
  COEFFA_ARITHMETIC,    /*= ARITHMETIC */
  COEFFA_UPWIND,    /*= UPWIND */
};
/* Saturation vapour pressure formulas. */
enum VapSatPressCurves
{
  VAPSAT_POWERLAW 0, /*= POWERLAW */
  VAPSAT_MAGNUS,    /*= MAGNUS */
};
/* Solvers. */
enum Solvers
{
  SOLVER_CVODE   0, /*= CVODE */
  SOLVER_LSODE,     /*= LSODE */
};
