-- The column layouts that the staff save for a grid, shared by every workstation.

create table s_grids_consultas (
    gridregistre integer not null primary key,
    nombre       varchar(50) not null unique,
    titulo       varchar(100)
);

-- Alignments are 0 left, 1 right and 2 centre; a font style is a '1' or '0' each for bold, italic, underline and
-- strike-out; colours have red in the low byte. Null leaves a colour, font or alignment to the theme.
create table s_grids_consultas_cols (
    gridregistre     integer not null references s_grids_consultas on delete cascade,
    colregistre      integer not null,
    orden            integer not null,
    visible          integer default 1 not null,
    fieldname        varchar(63),
    ancho            integer,
    anchovisible     integer default 0,
    alineacion       integer,
    color            integer,
    font_color       integer,
    font_style       varchar(4),
    font_name        varchar(80),
    font_size        integer,
    font_charset     integer,
    tit_caption      varchar(150),
    tit_color        integer,
    tit_alineacion   integer,
    tit_font_color   integer,
    tit_font_style   varchar(4),
    tit_font_name    varchar(80),
    tit_font_size    integer,
    tit_font_charset integer,
    marca            integer default 0,
    ordena           integer default 0,
    ordentxt         varchar(250),
    imagelist        varchar(63),
    imagevalues      varchar(1000),
    valuechecked     varchar(30),
    valueunchecked   varchar(30),
    decimales        varchar(15),  -- '3dec' shows three decimals; 'BS&N' a check box for the values S and N
    primary key (gridregistre, colregistre)
);
